#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Field.h"
#include "engine/ui/Pointer.h"

/// Calls a handler when a drag ends over its node.
class DropTarget : public Component, public DropHandler {
public:
    static void Describe(Schema<DropTarget>& schema);

    void OnDrop(const PointerEvent& event) override;

private:
    Binding m_onDrop;
};
