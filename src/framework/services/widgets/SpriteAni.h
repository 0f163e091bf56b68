#pragma once

#include <functional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;

/// Shows a list of sprites one after another in an image: its own node's, unless another is named.
class SpriteAni : public Component {
public:
    static void Describe(Schema<SpriteAni>& schema);

    /// `onEnd` is called after the last frame of an animation that does not go round.
    void PlayAnimation(std::function<void()> onEnd = {});
    /// Adopts other frames and plays them, with no delay before and no fade after.
    void PlayAnimation_Custom(std::vector<SpritePtr> frames, float framesPerSecond, bool looping,
                              std::function<void()> onEnd = {});
    void StopAnimation();
    void SetToEndFrame();
    /// Only with `smoothDisapear`.
    void SmoothDisapearWithFirstFrame(float duration);
    int CurrentFrame() const { return currentFrame; }

    Ref<Image> imageComponent;
    std::vector<SpritePtr> sprites;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowFrame(int frame);
    Routine Play(std::function<void()> onEnd);
    Routine StepFrames(bool looping, std::function<void()> onEnd);
    Routine FadeOut(float duration);

    float framePerSeconds = 30;
    bool loop = true;
    int currentFrame = 0;
    bool b_PlayOnEnable = true;
    float startDelay = 0;
    /// Plays once and fades out, whatever `loop` says.
    bool smoothDisapear = false;
    float smoothDisapearDelay = 0;
    float smoothDisapearDuration = 0.5f;
};
