#include "framework/ui/lists/nvScrollRect.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(nvScrollRect, ScrollView);

void nvScrollRect::Describe(Schema<nvScrollRect>& schema) {
    schema.Field("_sampleWindow", &nvScrollRect::_sampleWindow);
}

void nvScrollRect::OnBeginDrag(const PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    if (!IsDragging()) return;
    _samples = {};
    _sampleHead = 0;
    _prevContentPosition = Content()->AnchoredPosition();
    _prevSampleTime = Time::Real();
}

void nvScrollRect::OnDrag(const PointerEvent& event) {
    ScrollView::OnDrag(event);
    const auto seconds = static_cast<float>(Time::Real() - _prevSampleTime);
    if (!IsDragging() || seconds <= 0) return;
    const Vec2 position = Content()->AnchoredPosition();
    _samples[_sampleHead] = (position - std::exchange(_prevContentPosition, position)) / seconds;
    _sampleHead = (_sampleHead + 1) % SampleCapacity;
    _prevSampleTime = Time::Real();
}

void nvScrollRect::OnEndDrag(const PointerEvent& event) {
    const bool flicks = IsDragging() && HasInertia();
    ScrollView::OnEndDrag(event);
    if (!flicks) return;

    const bool rested = Time::Real() - _prevSampleTime > _sampleWindow;
    Vec2 velocity = Velocity();
    for (int axis = 0; axis < 2; ++axis) {
        if (CoversView(axis)) velocity[axis] = rested ? 0 : FastestSample(axis);
    }
    SetVelocity(velocity);
}

float nvScrollRect::FastestSample(int axis) const {
    float fastest = 0;
    for (const Vec2 sample : _samples) {
        if (std::abs(sample[axis]) > std::abs(fastest)) fastest = sample[axis];
    }
    return fastest;
}

bool nvScrollRect::CoversView(int axis) const {
    if (Movement() == ScrollMovement::Unrestricted) return true;
    const Rect view = Viewport()->LocalRect(), content = ContentBounds();
    return content.Min()[axis] <= view.Min()[axis] + BoundsEpsilon &&
           content.Max()[axis] >= view.Max()[axis] - BoundsEpsilon;
}
