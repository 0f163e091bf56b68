#include "game/board/widgets/DropTarget.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(DropTarget, Component);

void DropTarget::Describe(Schema<DropTarget>& schema) {
    schema.Field("onDrop", &DropTarget::m_onDrop);
}

void DropTarget::OnDrop(const PointerEvent&) {
    m_onDrop.Invoke();
}
