#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(CanvasGroup, Component);

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->m_interactable) return false;
        if (group->m_ignoreParentGroups) break;
    }
    return true;
}
