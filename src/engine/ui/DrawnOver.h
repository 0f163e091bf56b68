#pragma once

#include "engine/scene/Component.h"

/// Marks a subtree that is drawn over its neighbours on purpose: a badge on a corner, a reward that flies, a finger
/// that points. The look checks let it overlap what lies beneath; everything else on a screen keeps apart.
class DrawnOver : public Component {
public:
    static void Describe(Schema<DrawnOver>&) {}

    /// Whether the node or one of its ancestors carries an enabled mark.
    static bool Marks(const Node& node);
};
