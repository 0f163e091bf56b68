#pragma once

#include "framework/ui/motion/MotionWidget.h"
#include "framework/ui/popups/Entrance.h"

/// Fades its node's graphic between two colours, or its group between two alphas, once or in a loop.
class nvFade : public MotionWidget {
public:
    static void Describe(Schema<nvFade>& schema);

    bool IsCanvasGroup = false;
    float Duration = 1;
    float InitialPlayDelay = 0;
    Color StartColor = Color::Clear();
    Color EndColor{0, 0, 0, 0.85f};
    float StartAlpha = 0;
    float EndAlpha = 1;
    Ease EaseType = Ease::Unset;
    float EasingWeight = 1;
    ::LoopType LoopType = ::LoopType::Yoyo;
    int LoopCnt = 0;      ///< Cycles; below 1 is endless.
    float LoopDelay = 0;  ///< Before the first cycle only.

protected:
    void Begin() override;

private:
    Tween FadeGroup();
    Tween FadeGraphic();

    Entrance::BorrowedGroup m_canvasGroup;
};
