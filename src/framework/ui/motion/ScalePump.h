#pragma once

#include "framework/ui/motion/MotionWidget.h"

/// What the two scale pumps share: strokes between two sizes, after an optional pop-in.
class ScalePump : public MotionWidget {
public:
    static void Describe(Schema<ScalePump>& schema);

    float ReadyDelayTime = 0;  ///< The wait before the pop-in; 0 means no pop-in.
    Vec2 ReadyStartScale{0, 0};
    Vec2 ReadyEndScale{1, 1};
    float ReadyScaleTime = 0.3f;
    Ease ReadyScaleEase = Ease::Unset;
    float ScaleTime = 0.7f;  ///< One stroke.
    float StartScale = 1;
    float EndScale = 1.1f;
    Ease ScaleEase = Ease::Unset;

protected:
    /// Sets the start scale and makes the strokes from it.
    Tween Strokes(int count);
    Tween PopIn();
};
