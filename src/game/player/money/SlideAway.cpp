#include "game/player/money/SlideAway.h"

#include "engine/animation/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

constexpr float kSlideTime = 0.3f, kFadeTime = 0.5f;

void StopAt(Node* group, float alpha) {
    const Ref<CanvasGroup> canvas = group->GetOrAddComponent<CanvasGroup>();
    Tween::KillAll(group);
    Tween::KillAll(canvas);
    canvas->SetAlpha(alpha);
    canvas->SetBlocksRaycasts(alpha > 0);
}

}  // namespace

void SlideAway::Park() const {
    StopAt(group, 0);
    group->SetAnchoredPosition({offset, 0});
}

void SlideAway::SlideIn() const {
    StopAt(group, 1);
    Tween::AnchoredMove(group, {}, kSlideTime);
}

void SlideAway::SlideOut() const {
    const Ref<CanvasGroup> canvas = group->GetOrAddComponent<CanvasGroup>();
    canvas->SetBlocksRaycasts(false);
    Tween::Fade(canvas.Get(), 0, kFadeTime);
    Tween::AnchoredMove(group, {offset, 0}, kSlideTime);
}
