#include "engine/ui/SortingOverride.h"

REGISTER_COMPONENT(SortingOverride, Component);
REGISTER_COMPONENT(SortingGroup, Component);

namespace {

/// Never destroyed, as an override may outlive any static.
std::vector<SortingOverride*>& Listed() {
    static auto* const listed = new std::vector<SortingOverride*>;
    return *listed;
}

}  // namespace

SortingOverride::~SortingOverride() {
    Unlist();
}

void SortingOverride::OnEnable() {
    if (m_listed != kUnlisted) return;
    m_listed = Listed().size();
    Listed().push_back(this);
}

void SortingOverride::OnDisable() {
    Unlist();
}

void SortingOverride::Unlist() {
    if (m_listed == kUnlisted) return;
    std::vector<SortingOverride*>& listed = Listed();
    listed[m_listed] = listed.back();
    listed[m_listed]->m_listed = m_listed;
    listed.pop_back();
    m_listed = kUnlisted;
}

const std::vector<SortingOverride*>& SortingOverride::Live() {
    return Listed();
}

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
