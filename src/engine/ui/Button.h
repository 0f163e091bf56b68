#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Field.h"
#include "engine/ui/Control.h"

/// Answers a tap on any graphic on or below its node. A screen file names a handler in `onClick`; code subscribes to
/// `OnClick`.
class Button : public Control {
public:
    static void Describe(Schema<Button>& schema);

    /// Acts as if it were tapped, if it answers at all.
    void Click();
    /// Whether the screen file bound a handler that is there and names a method.
    bool HasBoundHandler() const { return m_onClick && !m_onClick.handler.empty(); }

    void OnPointerClick(const PointerEvent& event) override;

    Event<> OnClick;

private:
    Binding m_onClick;
};
