#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class uiMerge;

/// What everything on the order bar shares: the board that it stands on, and the way it comes and goes.
class BarTile : public Component {
protected:
    uiMerge& Board() const;

    /// Shows the tile and grows it from nothing.
    void PopIn(float seconds = 0.5f);
    /// Shows the tile and grows it from the size that it has, which is none if it was hidden.
    void GrowToFullSize();
    /// Shrinks the tile away and closes the gap in the bar.
    Tween Leave(float seconds = 0.5f, float overshoot = 1.5f);

    /// Shows a part of a tile and grows it from nothing.
    static Tween Appear(Node* part, float scale, float seconds);
    /// Shrinks a part of a tile and hides it.
    static void Vanish(Node* part, float seconds);
};
