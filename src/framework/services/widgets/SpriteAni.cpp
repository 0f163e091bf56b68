#include "framework/services/widgets/SpriteAni.h"

#include "engine/ui/Image.h"

REGISTER_COMPONENT(SpriteAni, Component);

void SpriteAni::Describe(Schema<SpriteAni>& schema) {
    schema.Optional("imageComponent", &SpriteAni::imageComponent)
        .Field("sprites", &SpriteAni::sprites)
        .Field("framePerSeconds", &SpriteAni::framePerSeconds)
        .Field("loop", &SpriteAni::loop)
        .Field("b_PlayOnEnable", &SpriteAni::b_PlayOnEnable)
        .Field("startDelay", &SpriteAni::startDelay)
        .Field("smoothDisapear", &SpriteAni::smoothDisapear)
        .Field("smoothDisapearDelay", &SpriteAni::smoothDisapearDelay)
        .Field("smoothDisapearDuration", &SpriteAni::smoothDisapearDuration)
        .Handler("StopAnimation", &SpriteAni::StopAnimation);
}

void SpriteAni::Awake() {
    if (!imageComponent) imageComponent = GetComponent<Image>();
    if (!imageComponent) Log::Error("{} has no image to animate", DebugName());
}

void SpriteAni::OnEnable() {
    if (b_PlayOnEnable) PlayAnimation();
}

void SpriteAni::PlayAnimation(std::function<void()> onEnd) {
    SetActive(true);
    if (sprites.empty()) return Log::Warning("No sprites assigned for animation.");
    StopAnimation();
    if (smoothDisapear) imageComponent->SetColor(Color::White());
    StartRoutine(Play(std::move(onEnd)));
}

void SpriteAni::PlayAnimation_Custom(std::vector<SpritePtr> frames, float framesPerSecond, bool looping,
                                     std::function<void()> onEnd) {
    if (frames.empty()) return Log::Warning("No sprites assigned for animation.");
    sprites = std::move(frames);
    framePerSeconds = framesPerSecond;
    loop = looping;
    StopAnimation();
    StartRoutine(StepFrames(loop, std::move(onEnd)));
}

void SpriteAni::StopAnimation() {
    StopAllRoutines();
    ShowFrame(0);
}

void SpriteAni::SetToEndFrame() {
    ShowFrame(static_cast<int>(sprites.size()) - 1);
}

void SpriteAni::SmoothDisapearWithFirstFrame(float duration) {
    if (!smoothDisapear) return;
    ShowFrame(0);
    StartRoutine(FadeOut(duration));
}

void SpriteAni::ShowFrame(int frame) {
    if (frame < 0 || frame >= std::ssize(sprites)) return;
    currentFrame = frame;
    if (imageComponent) imageComponent->SetSprite(sprites[frame]);
}

Routine SpriteAni::Play(std::function<void()> onEnd) {
    if (startDelay > 0) co_await Seconds(startDelay);
    co_await StepFrames(loop && !smoothDisapear, std::move(onEnd));
    if (!smoothDisapear) co_return;
    co_await Seconds(smoothDisapearDelay);
    co_await FadeOut(smoothDisapearDuration);
}

Routine SpriteAni::StepFrames(bool looping, std::function<void()> onEnd) {
    while (true) {
        co_await Seconds(1 / framePerSeconds);
        const bool last = currentFrame + 1 >= std::ssize(sprites);
        if (last && !looping) break;
        ShowFrame(last ? 0 : currentFrame + 1);
    }
    if (onEnd) onEnd();
}

Routine SpriteAni::FadeOut(float duration) {
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        imageComponent->SetAlpha(1 - elapsed / duration);
        co_await NextFrame();
    }
    imageComponent->SetAlpha(0);
}
