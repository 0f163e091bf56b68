#include "framework/ui/popups/nvPopupScale.h"

REGISTER_COMPONENT(nvPopupScale, Component);

void nvPopupScale::Describe(Schema<nvPopupScale>& schema) {
    schema.Field("StartingHide", &nvPopupScale::StartingHide)
        .Field("DelayTime", &nvPopupScale::DelayTime)
        .Field("Time", &nvPopupScale::Time)
        .Field("StartScale", &nvPopupScale::StartScale)
        .Field("EndScale", &nvPopupScale::EndScale)
        .Field("EaseType", &nvPopupScale::EaseType)
        .Field("EaseWeight", &nvPopupScale::EaseWeight)
        .Field("UseAlpha", &nvPopupScale::UseAlpha)
        .Field("StartAlpha", &nvPopupScale::StartAlpha)
        .Field("EndAlpha", &nvPopupScale::EndAlpha)
        .Field("AlphaEaseType", &nvPopupScale::AlphaEaseType)
        .Field("AlphaEaseWeight", &nvPopupScale::AlphaEaseWeight)
        .Handler("Play", &nvPopupScale::Play)
        .Handler("Stop", &nvPopupScale::Stop);
}

void nvPopupScale::OnEnable() {
    if (StartingHide) GetNode()->SetScale(0);
    Play();
}

void nvPopupScale::Play() {
    const nvPopupScalePreset look{.StartScale = StartScale,
                                  .EndScale = EndScale,
                                  .ScaleEase = EaseType,
                                  .ScaleEaseWeight = EaseWeight,
                                  .UseAlpha = UseAlpha,
                                  .StartAlpha = StartAlpha,
                                  .EndAlpha = EndAlpha,
                                  .AlphaEase = AlphaEaseType,
                                  .AlphaEaseWeight = AlphaEaseWeight};
    look.Play(*GetNode(), m_canvasGroup, this, DelayTime, Time);
}

void nvPopupScale::Stop() {
    Tween::KillAll(GetNode());
    m_canvasGroup.GiveBack();
}
