#pragma once

#include "framework/ui/motion/MotionWidget.h"

/// Pulses the alpha of its node's graphic for as long as it shows.
class zFadePumpLoop : public MotionWidget {
public:
    static void Describe(Schema<zFadePumpLoop>& schema);

    float FadeTime = 0.5f;
    float StartFade = 1;
    float EndFade = 0;
    Ease mFadeEase = Ease::InOutSine;

protected:
    void Begin() override;
};
