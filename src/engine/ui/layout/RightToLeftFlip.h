#pragma once

#include "engine/scene/Component.h"

/// Mirrors its node's place in its parent, left for right, in a language read from right to left: an arrow that
/// points along a chain, or a mark pinned to one side of a cell. It also turns the node's picture about, so that an
/// arrow points the way that the reader reads. With `padding`, the node's layout swaps its left and right padding, so
/// that what it holds keeps the mirror of its place too (a column of buttons that leaves room on one side for their
/// marks).
class RightToLeftFlip : public Component {
public:
    static void Describe(Schema<RightToLeftFlip>& schema);

protected:
    void Awake() override;

private:
    bool m_turn = true;      // Turns the picture about as well as moving it.
    bool m_padding = false;  // Swaps the left and right padding of the node's layout.
    bool m_flipped = false;  // Done: a copy of a flipped node is not flipped back.
};
