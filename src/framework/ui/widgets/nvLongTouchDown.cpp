#include "framework/ui/widgets/nvLongTouchDown.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Input.h"

REGISTER_COMPONENT(nvLongTouchDown, Component);

namespace {

bool IsScrollGesture(const PointerEvent& event) {
    return event.dragged && (event.dragging || Distance(event.position, event.pressPosition) >= Input::DragThreshold());
}

}  // namespace

void nvLongTouchDown::Describe(Schema<nvLongTouchDown>& schema) {
    schema.Field("StartTime", &nvLongTouchDown::StartTime).Field("NextTime", &nvLongTouchDown::NextTime);
}

void nvLongTouchDown::OnPointerDown(const PointerEvent&) {
    m_bPointerTarget = true;
    if (!m_corPointerDown) m_corPointerDown = StartRoutine(Repeat());
}

void nvLongTouchDown::OnPointerUp(const PointerEvent& event) {
    if (m_bPointerTarget && !IsScrollGesture(event)) OnCallfunc.Invoke();
    Reset();
}

Routine nvLongTouchDown::Repeat() {
    co_await Seconds(StartTime);
    while (m_bPointerTarget && OnCallfunc.Invoke()) co_await Seconds(NextTime);
    m_bPointerTarget = false;
}

void nvLongTouchDown::Reset() {
    m_bPointerTarget = false;
    m_corPointerDown.Stop();
}
