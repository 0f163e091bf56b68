#include "framework/ui/popups/zPopupScale.h"

REGISTER_COMPONENT(zPopupScale, Component);

void zPopupScale::Describe(Schema<zPopupScale>& schema) {
    schema.Field("StartDelayTime", &zPopupScale::StartDelayTime)
        .Field("StartScale", &zPopupScale::StartScale)
        .Field("EndScale", &zPopupScale::EndScale)
        .Field("ScaleSpeedTime", &zPopupScale::ScaleSpeedTime)
        .Field("ScaleEase", &zPopupScale::ScaleEase);
}

void zPopupScale::OnEnable() {
    m_tween.Kill();
    GetNode()->SetScale(StartScale);
    m_tween = Tween::Scale(GetNode(), EndScale, ScaleSpeedTime).SetEase(ScaleEase).SetDelay(StartDelayTime);
}
