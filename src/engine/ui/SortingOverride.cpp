#include "engine/ui/SortingOverride.h"

REGISTER_COMPONENT(SortingOverride, Component);
REGISTER_COMPONENT(SortingGroup, Component);

void SortingOverride::Describe(Schema<SortingOverride>& schema) {
    schema.Field("order", &SortingOverride::m_order);
    schema.Field("local", &SortingOverride::m_local);
}

int SortingOverride::OrderOf(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const Ref<SortingOverride> sorting = at->GetComponent<SortingOverride>();
        if (sorting && sorting->Enabled() && !sorting->m_local) return sorting->m_order;
    }
    return 0;
}
