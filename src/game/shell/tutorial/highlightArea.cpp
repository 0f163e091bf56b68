#include "game/shell/tutorial/highlightArea.h"

#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(highlightArea, Component);

void highlightArea::Describe(Schema<highlightArea>& schema) {
    schema.Field("ViewAreaGroup", &highlightArea::ViewAreaGroup)
        .Field("TouchAreaGroup", &highlightArea::TouchAreaGroup)
        .Field("TimeOut", &highlightArea::TimeOut)
        .Handler("OnClickTouchUp", &highlightArea::OnClickTouchUp);
}

void highlightArea::OnEnable() {
    m_bTouch = false;
    if (TimeOut > 0) Invoke(static_cast<float>(TimeOut), [this] { m_bTouch = true; });
}

void highlightArea::SetTarget(Vec2 position) {
    ViewAreaGroup->SetPosition(position);
    TouchAreaGroup->SetPosition(position);
}

void highlightArea::OnClickTouchUp() {
    if (m_bTouch) Main::HideTutorial();
}
