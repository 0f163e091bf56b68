#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// The two colours of a mini board's cells, set beside the board: even cell numbers take the first, odd ones the
/// second. An event that brings colours of its own paints over them when it opens its board.
class uiMergeMiniSetting : public Component {
public:
    static void Describe(Schema<uiMergeMiniSetting>& schema);

    Color SlotOddColor = Color::White();
    Color SlotEvenColor = Color::White();
};
