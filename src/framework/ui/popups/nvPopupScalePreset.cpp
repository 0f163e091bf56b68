#include "framework/ui/popups/nvPopupScalePreset.h"

void nvPopupScalePreset::Describe(Schema<nvPopupScalePreset>& schema) {
    schema.Field("StartingHide", &nvPopupScalePreset::StartingHide)
        .Field("DelayTime", &nvPopupScalePreset::DelayTime)
        .Field("Duration", &nvPopupScalePreset::Duration)
        .Field("StartScale", &nvPopupScalePreset::StartScale)
        .Field("EndScale", &nvPopupScalePreset::EndScale)
        .Field("ScaleEase", &nvPopupScalePreset::ScaleEase)
        .Field("ScaleEaseWeight", &nvPopupScalePreset::ScaleEaseWeight)
        .Field("UseAlpha", &nvPopupScalePreset::UseAlpha)
        .Field("StartAlpha", &nvPopupScalePreset::StartAlpha)
        .Field("EndAlpha", &nvPopupScalePreset::EndAlpha)
        .Field("AlphaEase", &nvPopupScalePreset::AlphaEase)
        .Field("AlphaEaseWeight", &nvPopupScalePreset::AlphaEaseWeight);
}

void nvPopupScalePreset::Play(Node& target, Entrance::BorrowedGroup& group, Object* owner, float delay, float duration,
                              Vec2 mirror) const {
    Tween::KillAll(&target);
    target.SetScale(StartScale * mirror);
    if (UseAlpha) {
        group.Take(target)->SetAlpha(StartAlpha);
        Tween::KillAll(group.Get());
        Tween::Fade(group.Get(), EndAlpha, duration).SetDelay(delay).SetEase(AlphaEase, AlphaEaseWeight);
    }
    Tween::Scale(&target, EndScale * mirror, duration)
        .SetDelay(delay)
        .SetEase(ScaleEase, ScaleEaseWeight)
        .OnComplete(owner, [&group] {
            if (group.WasAdded()) group.GiveBack();
        });
}
