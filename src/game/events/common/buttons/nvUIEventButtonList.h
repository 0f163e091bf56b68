#pragma once

#include "engine/scene/Component.h"

/// The place of the event buttons in a screen (the lobby's column, the board's row): as it wakes, it makes the button
/// of every registered event under its node, in the buttons' order, so that a new event adds no line to a screen.
class nvUIEventButtonList : public Component {
public:
    static void Describe(Schema<nvUIEventButtonList>& schema) {}

protected:
    void Awake() override;
};
