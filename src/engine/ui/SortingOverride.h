#pragma once

#include "engine/scene/Component.h"

/// Takes a subtree out of sibling order: it is drawn, and hit, over everything of a lower order, and after the ordinary
/// nodes of the same one. The rest of the stage has order 0. The subtree escapes the masks above it but keeps the
/// groups. Disable the component to put it back.
class SortingOverride : public Component {
public:
    static void Describe(Schema<SortingOverride>& schema);

    SortingOverride() : Component(DrawRole::Sorting) {}

    /// The order that `node` is drawn at: that of the nearest enabled override on it or above it, or 0.
    static int OrderOf(const Node& node);

    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

private:
    int m_order = 0;
};
