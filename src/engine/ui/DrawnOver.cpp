#include "engine/ui/DrawnOver.h"

#include "engine/scene/Node.h"

REGISTER_COMPONENT(DrawnOver, Component);

bool DrawnOver::Marks(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const Ref<DrawnOver> mark = at->GetComponent<DrawnOver>();
        if (mark && mark->Enabled()) return true;
    }
    return false;
}
