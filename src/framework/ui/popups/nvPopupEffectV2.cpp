#include "framework/ui/popups/nvPopupEffectV2.h"

#include <algorithm>

#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(nvPopupEffectV2, Component);

namespace {

Tween FadeGroup(PopupEffectItem& item, float alpha, float seconds) {
    Tween::KillAll(item.EnsureCanvasGroup());
    return Tween::Fade(item.Group, alpha, seconds);
}

Tween StartMainTween(PopupEffectItem& item, float seconds) {
    if (item.Type != EffectType::Fade) Tween::KillAll(item.Target);
    switch (item.Type) {
        case EffectType::Scale:
            item.Target->SetScale(item.StartScale);
            return Tween::Scale(item.Target, item.EndScale, seconds);
        case EffectType::Move: return Tween::AnchoredMove(item.Target, item.OriginalPosition, seconds);
        case EffectType::Fade:
            item.EnsureCanvasGroup()->SetAlpha(item.StartAlpha);
            return FadeGroup(item, item.EndAlpha, seconds);
        case EffectType::Rotate:
            item.Target->SetRotation(item.StartRotation);
            return Tween::Rotate(item.Target, item.EndRotation, seconds);
    }
    return {};
}

}  // namespace

void BackgroundFadeSettings::Describe(Schema<BackgroundFadeSettings>& schema) {
    schema.Field("Enabled", &BackgroundFadeSettings::Enabled)
        .Optional("FadeImage", &BackgroundFadeSettings::FadeImage)
        .Field("Duration", &BackgroundFadeSettings::Duration)
        .Field("StartColor", &BackgroundFadeSettings::StartColor)
        .Field("EndColor", &BackgroundFadeSettings::EndColor)
        .Field("EaseType", &BackgroundFadeSettings::EaseType)
        .Field("Sound", &BackgroundFadeSettings::Sound);
}

void PopupEffectItem::Describe(Schema<PopupEffectItem>& schema) {
    schema.Field("Name", &PopupEffectItem::Name)
        .Field("Enabled", &PopupEffectItem::Enabled)
        .Field("Type", &PopupEffectItem::Type, {"Scale", "Move", "Fade", "Rotate"})
        .Optional("Target", &PopupEffectItem::Target)
        .Field("StartHidden", &PopupEffectItem::StartHidden)
        .Field("DelayTime", &PopupEffectItem::DelayTime)
        .Field("Duration", &PopupEffectItem::Duration)
        .Field("EaseType", &PopupEffectItem::EaseType)
        .Field("StartScale", &PopupEffectItem::StartScale)
        .Field("EndScale", &PopupEffectItem::EndScale)
        .Field("MoveFrom", &PopupEffectItem::MoveFrom, {"Left", "Top", "Right", "Bottom", "Custom"})
        .Field("CustomStartPosition", &PopupEffectItem::CustomStartPosition)
        .Field("StartAlpha", &PopupEffectItem::StartAlpha)
        .Field("EndAlpha", &PopupEffectItem::EndAlpha)
        .Field("StartRotation", &PopupEffectItem::StartRotation)
        .Field("EndRotation", &PopupEffectItem::EndRotation)
        .Field("Sound", &PopupEffectItem::Sound)
        .Field("OnComplete", &PopupEffectItem::OnComplete);
}

void nvPopupEffectV2::Describe(Schema<nvPopupEffectV2>& schema) {
    schema.Field("TimeScale", &nvPopupEffectV2::TimeScale)
        .Field("UnscaledTime", &nvPopupEffectV2::UnscaledTime)
        .Field("PlayOnEnable", &nvPopupEffectV2::PlayOnEnable)
        .Field("BackgroundFade", &nvPopupEffectV2::BackgroundFade)
        .Field("WaitForBackgroundFade", &nvPopupEffectV2::WaitForBackgroundFade)
        .Field("Effects", &nvPopupEffectV2::Effects)
        .Handler("Play", &nvPopupEffectV2::Play);
}

void PopupEffectItem::Initialize() {
    if (Target && !std::exchange(IsInitialized, true)) OriginalPosition = Target->AnchoredPosition();
}

CanvasGroup* PopupEffectItem::EnsureCanvasGroup() {
    if (!Group && Target) Group = Target->GetOrAddComponent<CanvasGroup>();
    return Group;
}

void PopupEffectItem::SetToStartState() {
    if (!Target) return;
    Initialize();
    if (StartHidden) EnsureCanvasGroup()->SetAlpha(0);
    switch (Type) {
        case EffectType::Scale: Target->SetScale(StartScale); break;
        case EffectType::Fade: EnsureCanvasGroup()->SetAlpha(StartAlpha); break;
        case EffectType::Rotate: Target->SetRotation(StartRotation); break;
        case EffectType::Move:
            if (MoveFrom == MoveDirection::Custom)
                Target->SetPosition(CustomStartPosition);
            else
                Entrance::PlaceOutside(*Target, OriginalPosition, static_cast<Entrance::Side>(MoveFrom));
            break;
    }
}

PopupEffectItem PopupEffectItem::Clone() const {
    PopupEffectItem copy = *this;
    copy.Name += " (Copy)";
    copy.Target = nullptr;
    copy.Group = nullptr;
    copy.OnComplete = {};
    copy.OriginalPosition = {};
    copy.IsInitialized = false;
    return copy;
}

void nvPopupEffectV2::OnEnable() {
    if (PlayOnEnable) Play();
}

void nvPopupEffectV2::OnDisable() {
    Tween::KillAll(GetNode());
    Tween::KillAll(BackgroundFade.FadeImage);
    for (const PopupEffectItem& item : Effects) {
        Tween::KillAll(item.Target);
        Tween::KillAll(item.Group);
    }
}

void nvPopupEffectV2::SetEffectEnabled(std::string_view effectName, bool enabled) {
    const auto found = std::ranges::find(Effects, effectName, &PopupEffectItem::Name);
    if (found != Effects.end()) found->Enabled = enabled;
}

void nvPopupEffectV2::SetEffectEnabled(const Node* target, bool enabled) {
    for (PopupEffectItem& item : Effects)
        if (item.Target == target) item.Enabled = enabled;
}

Tween nvPopupEffectV2::FadeBackground(Color to) const {
    return Timed(Tween::BlendTint(BackgroundFade.FadeImage, to, BackgroundFade.Duration * TimeScale),
                 BackgroundFade.EaseType);
}

void nvPopupEffectV2::Play() {
    for (PopupEffectItem& item : Effects)
        if (item.Plays()) item.SetToStartState();

    if (BackgroundFade.Plays()) {
        Entrance::PlaySound(BackgroundFade.Sound);
        Tween::KillAll(BackgroundFade.FadeImage);
        BackgroundFade.FadeImage->SetColor(BackgroundFade.StartColor);
        if (const Ref<ScreenDim> dim = BackgroundFade.FadeImage->GetComponent<ScreenDim>();
            dim && BackgroundFade.EndColor.a > BackgroundFade.StartColor.a)
            dim->FadesIn();
        const Tween fade = FadeBackground(BackgroundFade.EndColor);
        if (WaitForBackgroundFade) {
            fade.OnComplete(this, [this] { StartEntries(); });
            return;
        }
    }
    StartEntries();
}

void nvPopupEffectV2::StartEntries() {
    for (size_t i = 0; i < Effects.size(); ++i)
        if (Effects[i].Plays()) StartRoutine(PlayEntry(i));
}

Routine nvPopupEffectV2::PlayEntry(size_t index) {
    if (Effects[index].DelayTime > 0) co_await Entrance::Delay(Effects[index].DelayTime * TimeScale, UnscaledTime);
    PopupEffectItem& item = Effects.at(index);
    if (!item.Target) co_return;

    Entrance::PlaySound(item.Sound);
    const float seconds = item.Duration * TimeScale;
    Timed(StartMainTween(item, seconds), item.EaseType).OnComplete(this, [call = item.OnComplete] { call.Invoke(); });
    if (item.StartHidden) Timed(FadeGroup(item, 1, seconds), item.EaseType);
}

void nvPopupEffectV2::PlayReverse(std::function<void()> onComplete) {
    StartRoutine(Reverse(std::move(onComplete)));
}

Routine nvPopupEffectV2::Reverse(std::function<void()> onComplete) {
    float longest = 0;
    for (const PopupEffectItem& item : Effects) {
        if (!item.Plays()) continue;
        const float seconds = item.Duration * TimeScale;
        longest = std::max(longest, seconds + item.DelayTime * TimeScale);
        if (item.Type == EffectType::Fade) Timed(Tween::Fade(item.Group, item.StartAlpha, seconds), item.EaseType);
        if (item.Type == EffectType::Scale) Timed(Tween::Scale(item.Target, item.StartScale, seconds), item.EaseType);
        if (item.StartHidden) Timed(Tween::Fade(item.Group, 0, seconds), item.EaseType);
    }
    if (BackgroundFade.Plays()) longest = std::max(longest, FadeBackground(BackgroundFade.StartColor).Duration());

    co_await Entrance::Delay(longest, UnscaledTime);
    if (onComplete) onComplete();
}
