#include "engine/ui/SortingOverride.h"

REGISTER_COMPONENT(SortingOverride, Component);

void SortingOverride::Describe(Schema<SortingOverride>& schema) {
    schema.Field("order", &SortingOverride::m_order);
}

int SortingOverride::OrderOf(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const Ref<SortingOverride> sorting = at->GetComponent<SortingOverride>();
        if (sorting && sorting->Enabled()) return sorting->m_order;
    }
    return 0;
}
