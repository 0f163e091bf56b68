#pragma once

#include "engine/ui/CanvasGroup.h"
#include "framework/ui/motion/MotionWidget.h"

/// Fades everything on and below its node, once each time it is shown.
class nvGroupFade : public MotionWidget {
public:
    static void Describe(Schema<nvGroupFade>& schema);

    float DelayTime = 0;
    float FadeTime = 0.3f;
    float StartAlpha = 0;
    float EndAlpah = 1;
    Ease FadeEaseType = Ease::Unset;
    Ref<CanvasGroup> FadeGroup;

protected:
    void Awake() override { FadeGroup = GetNode()->GetOrAddComponent<CanvasGroup>(); }
    void Begin() override;
    /// A fade that has begun goes on to its end.
    void OnDisable() override {}
};
