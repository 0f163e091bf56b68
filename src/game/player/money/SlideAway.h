#pragma once

#include "engine/scene/Node.h"

/// A part of the top bar that shows only while icons fly to it, and otherwise waits unseen at the side.
struct SlideAway {
    /// Puts it at the side at once.
    void Park() const;
    void SlideIn() const;
    void SlideOut() const;

    Ref<Node> group;
    /// How far to the right it waits.
    float offset = 0;
};
