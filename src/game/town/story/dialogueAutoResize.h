#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Label;

/// The speech bubble over a person of the town. It pops open, closes at once, and keeps its size and its facing.
/// The kit template `TownBubble` is one, with its tail on the node's position. Near an edge of the screen the bubble
/// slides along to stay whole, and its tail still points at the speaker; so it does to keep clear of what it is told
/// to leave uncovered, such as a floor's reward bubbles, drawn over it.
class dialogueAutoResize : public Component {
public:
    static void Describe(Schema<dialogueAutoResize>& schema);

    /// Half the width of a bubble that the tail keeps from its ends: as far as it slides either way, in its units.
    static constexpr float kTailRoom = 24;
    /// The least shift along the canvas, within `reach` either way, that keeps `box` within `screen` and clear of each
    /// of `clear`; none where no shift does.
    static std::optional<float> Slide(const Rect& box, const Rect& screen, const std::vector<Rect>& clear, float reach);

    void Open(const std::string& text, float seconds);
    /// What the bubble slides to leave uncovered while it shows, on the canvas.
    void KeepClearOf(std::vector<Rect> rects) { m_clear = std::move(rects); }
    /// Whether no slide left all of them uncovered when it last stood.
    bool CoversWhatItKeepsClearOf() const { return m_bCovers; }
    void Close();
    bool IsOpen() const { return m_bOpen; }
    /// Where the bubble, and the text in it, stand on the canvas; empty while it is closed.
    Rect Bounds() const;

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
    std::vector<Rect> m_clear;
    bool m_bCovers = false;
};
