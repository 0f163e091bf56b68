#pragma once

#include "engine/scene/Component.h"

/// Draws, and hits, the children of its node from the last to the first, while layouts still place them in sibling
/// order. A row whose things each lean a little over the one before them then draws each under that one, so the row
/// shares draw calls however long it grows.
class DrawBackwards : public Component {
public:
    static void Describe(Schema<DrawBackwards>& schema) {}

    DrawBackwards() : Component(DrawRole::Backwards) {}
};
