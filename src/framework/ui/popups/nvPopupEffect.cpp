#include "framework/ui/popups/nvPopupEffect.h"

#include "engine/ui/ScreenDim.h"
#include "framework/services/screen/nvSafeArea.h"

REGISTER_COMPONENT(nvPopupEffect, Component);

namespace {

template <class Entry>
Schema<Entry>& DescribeEntry(Schema<Entry>& schema) {
    return schema.Field("Enabled", &Entry::Enabled)
        .Field("StartingHide", &Entry::StartingHide)
        .Field("StartColor", &Entry::StartColor)
        .Field("EndColor", &Entry::EndColor)
        .Optional("Target", &Entry::Target)
        .Field("DelayTime", &Entry::DelayTime)
        .Field("Time", &Entry::Time)
        .Field("EaseType", &Entry::EaseType)
        .Field("EaseOvershoot", &Entry::EaseOvershoot);
}

void ResetAlpha(nvEffectEntry& entry) {
    if (!entry.StartingHide && !entry.NeedsFade()) return;
    if (!entry.canvasGroup) entry.canvasGroup = entry.Target->GetOrAddComponent<CanvasGroup>();
    entry.canvasGroup->SetAlpha(entry.StartingHide ? 0 : entry.StartColor.a);
}

void StopTweens(const nvEffectEntry& entry) {
    Tween::KillAll(entry.Target);
    Tween::KillAll(entry.canvasGroup);
}

}  // namespace

void nvPopupEffect::Describe(Schema<nvPopupEffect>& schema) {
    schema.Field("TimeScale", &nvPopupEffect::TimeScale)
        .Field("UnscaledTime", &nvPopupEffect::UnscaledTime)
        .Field("WaitOneFrame", &nvPopupEffect::WaitOneFrame)
        .Field("SafeAreas", &nvPopupEffect::SafeAreas)
        .Field("DefaultScaleTime", &nvPopupEffect::DefaultScaleTime)
        .Field("DefaultScaleEase", &nvPopupEffect::DefaultScaleEase)
        .Field("DefaultMoveTime", &nvPopupEffect::DefaultMoveTime)
        .Field("DefaultMoveEase", &nvPopupEffect::DefaultMoveEase)
        .Optional("FadeImage", &nvPopupEffect::FadeImage)
        .Field("FadeTime", &nvPopupEffect::FadeTime)
        .Field("StartColor", &nvPopupEffect::StartColor)
        .Field("EndColor", &nvPopupEffect::EndColor)
        .Field("FadeEaseType", &nvPopupEffect::FadeEaseType)
        .Field("StartSound", &nvPopupEffect::StartSound)
        .Field("FadeEndWaiting", &nvPopupEffect::FadeEndWaiting)
        .Field("EffectScaleList", &nvPopupEffect::EffectScaleList)
        .Field("EffectMoveList", &nvPopupEffect::EffectMoveList)
        .Handler("SetAlphaZeroImmediately", &nvPopupEffect::SetAlphaZeroImmediately)
        .Handler("StartEffect", &nvPopupEffect::StartEffect);
}

void nvScaleEffect::Describe(Schema<nvScaleEffect>& schema) {
    DescribeEntry(schema)
        .Field("StartScale", &nvScaleEffect::StartScale)
        .Field("EndScale", &nvScaleEffect::EndScale)
        .Field("Sound", &nvScaleEffect::Sound)
        .Field("OnCallfunc", &nvScaleEffect::OnCallfunc);
}

void nvMoveEffect::Describe(Schema<nvMoveEffect>& schema) {
    DescribeEntry(schema).Field("StartPosition", &nvMoveEffect::StartPosition, {"Left", "Top", "Right", "Bottom"});
}

void nvPopupEffect::SetActive(const Node* target, bool bActive) {
    for (nvScaleEffect& entry : EffectScaleList)
        if (entry.Target == target) entry.SetActive(bActive);
}

void nvPopupEffect::OnEnable() {
    for (nvSafeArea* area : SafeAreas)
        if (area) area->OnApplySafeArea();
    SetAlphaZeroImmediately();
    if (WaitOneFrame)
        StartRoutine(StartNextFrame());
    else
        StartEffect();
}

void nvPopupEffect::OnDisable() {
    StopAllRoutines();
    m_backgroundFade.Kill();
    Tween::KillAll(GetNode());
    for (const nvScaleEffect& entry : EffectScaleList) StopTweens(entry);
    for (const nvMoveEffect& entry : EffectMoveList) StopTweens(entry);
}

void nvPopupEffect::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    for (nvMoveEffect& entry : EffectMoveList)
        if (entry.Target) entry.CurPos = entry.Target->AnchoredPosition();
}

void nvPopupEffect::SetAlphaZeroImmediately() {
    onCreate();
    if (FadeImage) {
        FadeImage->SetColor(StartColor);
        if (const Ref<ScreenDim> dim = FadeImage->GetComponent<ScreenDim>(); dim && EndColor.a > StartColor.a)
            dim->FadesIn();
    }
    // Before the scales: no position under a parent of scale 0 lies outside the screen.
    for (nvMoveEffect& entry : EffectMoveList) {
        if (!entry.Target) continue;
        ResetAlpha(entry);
        Entrance::PlaceOutside(*entry.Target, entry.CurPos, entry.StartPosition);
    }
    for (nvScaleEffect& entry : EffectScaleList) {
        if (!entry.Target) continue;
        entry.Target->SetScale(entry.StartScale);
        ResetAlpha(entry);
    }
}

Routine nvPopupEffect::StartNextFrame() {
    co_await NextFrame();
    StartEffect();
}

void nvPopupEffect::StartEffect() {
    Entrance::PlaySound(StartSound);
    m_backgroundFade.Kill();
    if (FadeTime > 0)
        m_backgroundFade =
            Tween::Tint(FadeImage, EndColor, FadeTime * TimeScale).SetEase(FadeEaseType).SetUnscaled(UnscaledTime);
    if (m_backgroundFade && FadeEndWaiting)
        m_backgroundFade.OnComplete(this, [this] { StartEntries(); });
    else
        StartEntries();
}

void nvPopupEffect::StartEntries() {
    for (size_t i = 0; i < EffectScaleList.size(); ++i)
        if (EffectScaleList[i].Enabled && EffectScaleList[i].IsActive()) StartRoutine(PlayScale(i));
    for (size_t i = 0; i < EffectMoveList.size(); ++i)
        if (EffectMoveList[i].Enabled) StartRoutine(PlayMove(i));
}

Routine nvPopupEffect::PlayScale(size_t index) {
    co_await Entrance::Delay(EffectScaleList[index].DelayTime * TimeScale, UnscaledTime);
    const nvScaleEffect& entry = EffectScaleList.at(index);
    if (!entry.Target) co_return;
    const float seconds = (entry.Time > 0 ? entry.Time : DefaultScaleTime) * TimeScale;
    const Ease ease = entry.EaseType != Ease::Unset ? entry.EaseType : DefaultScaleEase;

    Entrance::PlaySound(entry.Sound);
    entry.Target->SetScale(entry.StartScale);
    Tween::Scale(entry.Target, entry.EndScale, seconds)
        .SetEase(ease, entry.EaseOvershoot)
        .SetUnscaled(UnscaledTime)
        .OnComplete(this, [call = entry.OnCallfunc] { call.Invoke(); });
    FadeIn(entry, seconds, ease);
}

Routine nvPopupEffect::PlayMove(size_t index) {
    co_await Entrance::Delay(EffectMoveList[index].DelayTime * TimeScale, UnscaledTime);
    const nvMoveEffect& entry = EffectMoveList.at(index);
    const float seconds = (entry.Time > 0 ? entry.Time : DefaultMoveTime) * TimeScale;
    const Ease ease = entry.EaseType != Ease::Unset ? entry.EaseType : DefaultMoveEase;

    Tween::AnchoredMove(entry.Target, entry.CurPos, seconds)
        .SetEase(ease, entry.EaseOvershoot)
        .SetUnscaled(UnscaledTime);
    FadeIn(entry, seconds, ease);
}

void nvPopupEffect::FadeIn(const nvEffectEntry& entry, float seconds, Ease ease) {
    const Ref<CanvasGroup> group = entry.canvasGroup;
    if (!group || (!entry.StartingHide && !entry.NeedsFade())) return;
    const Tween fade = Tween::Fade(group, entry.StartingHide ? 1 : entry.EndColor.a, seconds)
                           .SetEase(ease, entry.EaseOvershoot)
                           .SetUnscaled(UnscaledTime);
    if (entry.StartingHide) return;
    group->SetAlpha(entry.StartColor.a);
    fade.OnComplete(group, [group] {
        if (group->Alpha() >= 0.95f) group->DestroyComponent();
    });
}
