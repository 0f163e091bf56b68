#pragma once

#include "engine/scene/Node.h"

enum class nvPivotPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

namespace nvPivot {

/// Puts the pivot, and on request both anchors, at one of nine points. Any other preset is the middle.
inline void SetPivot(Node* node, nvPivotPreset preset, bool bAnchorMinMax = false) {
    const int index = static_cast<int>(preset);
    Vec2 point{0.5f, 0.5f};
    if (index >= 0 && index <= 8)
        point = {0.5f * static_cast<float>(index % 3), 1 - 0.5f * static_cast<float>(index / 3)};
    node->SetPivot(point);
    if (bAnchorMinMax) node->SetAnchors(point, point);
}

}  // namespace nvPivot
