#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;

/// The speech bubble over a person of the town. It pops open, closes at once, and keeps its size and its facing.
/// The kit template `TownBubble` is one, with its tail on the node's position. Near an edge of the screen the bubble
/// slides along to stay whole, and its tail still points at the speaker.
class dialogueAutoResize : public Component {
public:
    static void Describe(Schema<dialogueAutoResize>& schema);

    void Open(const std::string& text, float seconds);
    void Close();
    bool IsOpen() const { return m_bOpen; }

private:
    void Awake() override;
    void LateUpdate() override;

    Ref<Label> DialogueText;
    /// The bubble itself, and its tail, which points at the speaker.
    Ref<Node> Bubble;
    Ref<Node> Tail;

    /// The full size; 0 until it is known. A field, so that a copy made while it grows has it too.
    float m_fScaleY = 0;
    bool m_bMirrored = false;
    bool m_bOpen = false;
    /// How far the bubble has slid sideways to stay on the screen, in the units of its parent.
    float m_fSlide = 0;
};
