#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;

/// The speech bubble over a person of the town. It pops open, closes at once, and keeps its size and its facing.
/// The kit template `TownBubble` is one, with its tail on the node's position.
class dialogueAutoResize : public Component {
public:
    static void Describe(Schema<dialogueAutoResize>& schema);

    void Open(const std::string& text, float seconds);
    void Close();
    bool IsOpen() const { return m_bOpen; }

private:
    void Awake() override;

    Ref<Label> DialogueText;

    /// The full size; 0 until it is known. A field, so that a copy made while it grows has it too.
    float m_fScaleY = 0;
    bool m_bMirrored = false;
    bool m_bOpen = false;
};
