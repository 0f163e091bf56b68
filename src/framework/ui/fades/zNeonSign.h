#pragma once

#include "framework/ui/motion/MotionWidget.h"

/// Steps its node's label through a list of colours.
class zNeonSign : public MotionWidget {
public:
    static void Describe(Schema<zNeonSign>& schema);

    /// Starts over from the first colour. Does nothing while hidden.
    void Play();

    float mDelayTime = 0.15f;
    int mLoopCnt = 0;  ///< Below 1 is endless.
    std::vector<Color> mColorList;

protected:
    void Begin() override { Play(); }
};
