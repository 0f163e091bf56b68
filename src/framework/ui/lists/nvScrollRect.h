#pragma once

#include <array>

#include "engine/ui/ScrollView.h"

/// A scroll view with a sharper flick: it lets go at the fastest of the last few speeds of the finger.
class nvScrollRect : public ScrollView {
public:
    static void Describe(Schema<nvScrollRect>& schema);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    static constexpr int SampleCapacity = 4;
    static constexpr float BoundsEpsilon = 0.001f;

    float FastestSample(int axis) const;
    bool CoversView(int axis) const;

    float _sampleWindow = 0.1f;  // A finger that has rested for longer flicks nothing.

    std::array<Vec2, SampleCapacity> _samples{};
    int _sampleHead = 0;
    Vec2 _prevContentPosition;
    double _prevSampleTime = 0;
};
