#pragma once

#include "framework/ui/motion/MotionWidget.h"

/// Pops the visible children of a list in, one after another.
class nvSlideScale : public MotionWidget {
public:
    static void Describe(Schema<nvSlideScale>& schema);

    Ref<Node> ItemList;
    bool StartingHide = true;  ///< Each item is hidden until its turn.
    float StartDelayTime = 0;
    Vec2 InitScale{0, 0};
    float DelayTime = 0;
    float IntervalTime = 0.3f;
    float ShowTime = 0.3f;
    Vec2 StartScale{0, 0};
    Vec2 EndScale{1, 1};
    Ease EaseType = Ease::OutBack;
    float EasingWeight = 1;
    Binding OnCallfunc;  ///< When the last pop has ended.

protected:
    void Begin() override;

private:
    void PopItems();

    std::vector<Ref<Node>> m_waitingHidden;
};
