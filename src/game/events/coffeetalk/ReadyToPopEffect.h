#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

/// A wobble and a hop, over and over, for a prize that is ready to be taken.
class ReadyToPopEffect : public Component {
public:
    static void Describe(Schema<ReadyToPopEffect>& schema);

    float RotationOnceLoopTime = 0.5f;
    float FirstAngle = 12, SecondAngle = -10;
    int RotationCount = 1;
    float RotationAmountMultiple = 0.75f;
    Ease RotateEase = Ease::InOutSine;
    float JumpOnceLoopTime = 0.5f;
    float JumpAmount = 50;
    float JumpPower = 10;
    int JumpCount = 1;
    float JumpAmountMultiple = 0.75f;
    Ease JumpEase = Ease::OutQuad;
    Ease LandEase = Ease::InQuad;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween m_seqEffect;
    Vec2 initPos;
    bool m_bHasRect = false;
};
