#pragma once

#include "engine/ui/Image.h"
#include "framework/ui/motion/MotionWidget.h"

/// Fades an image from one colour to another, once each time it is shown.
class zFade : public MotionWidget {
public:
    static void Describe(Schema<zFade>& schema);

    Ref<Image> FadeImage;
    float FadeTime = 0.3f;
    Color StartColor = Color::Clear();
    Color EndColor{0, 0, 0, 0.85f};
    Ease FadeEaseType = Ease::Unset;

protected:
    void Begin() override { Fade(FadeImage); }
    /// A fade that has begun goes on to its end.
    void OnDisable() override {}

    Tween Fade(Graphic* graphic);
};
