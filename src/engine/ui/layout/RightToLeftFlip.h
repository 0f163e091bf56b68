#pragma once

#include "engine/scene/Component.h"

/// Mirrors its node's place in its parent, left for right, in a language read from right to left: an arrow that
/// points along a chain, or a mark pinned to one side of a cell. It also turns the node's picture about, so that an
/// arrow points the way that the reader reads.
class RightToLeftFlip : public Component {
public:
    static void Describe(Schema<RightToLeftFlip>& schema);

protected:
    void Awake() override;

private:
    bool m_turn = true;      // Turns the picture about as well as moving it.
    bool m_flipped = false;  // Done: a copy of a flipped node is not flipped back.
};
