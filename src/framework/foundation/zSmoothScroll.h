#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"

/// A scroll view that glides to where the wheel sends it.
class zSmoothScroll : public ScrollView {
public:
    static void Describe(Schema<zSmoothScroll>& schema);

    void OnWheel(const PointerEvent& event) override;

private:
    bool SmoothScrolling = true;
    float SmoothScrollTime = 0.08f;

    Tween m_glide;
};
