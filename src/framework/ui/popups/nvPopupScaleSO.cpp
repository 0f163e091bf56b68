#include "framework/ui/popups/nvPopupScaleSO.h"

#include <cmath>

REGISTER_COMPONENT(nvPopupScaleSO, Component);

void nvScalePresetItem::Describe(Schema<nvScalePresetItem>& schema) {
    schema.Field("StartingHide", &nvScalePresetItem::StartingHide)
        .Field("Preset", &nvScalePresetItem::Preset)
        .Optional("Target", &nvScalePresetItem::Target)
        .Field("DelayTime", &nvScalePresetItem::DelayTime)
        .Field("Duration", &nvScalePresetItem::Duration);
}

void nvPopupScaleSO::Describe(Schema<nvPopupScaleSO>& schema) {
    schema.Field("EffectList", &nvPopupScaleSO::EffectList)
        .Handler("Play", &nvPopupScaleSO::Play)
        .Handler("Stop", &nvPopupScaleSO::Stop);
}

void nvPopupScaleSO::OnEnable() {
    for (const nvScalePresetItem& item : EffectList) {
        // A zero keeps its sign, and with it the mirroring.
        if (item.StartingHide || (item.Preset && item.Preset->StartingHide))
            TargetOf(item).SetScale(TargetOf(item).Scale() * 0);
    }
    Play();
}

void nvPopupScaleSO::Play() {
    if (m_groups.size() < EffectList.size()) m_groups.resize(EffectList.size());
    for (size_t i = 0; i < EffectList.size(); ++i) {
        const nvScalePresetItem& item = EffectList[i];
        if (!item.Preset) continue;
        Node& target = TargetOf(item);
        const Vec2 mirror{std::copysign(1.f, target.Scale().x), std::copysign(1.f, target.Scale().y)};
        item.Preset->Play(target, m_groups[i], this, item.GetDelay(), item.GetDuration(), mirror);
    }
}

void nvPopupScaleSO::Stop() {
    for (const nvScalePresetItem& item : EffectList) Tween::KillAll(&TargetOf(item));
    for (Entrance::BorrowedGroup& group : m_groups) group.GiveBack();
}
