#pragma once

#include <vector>

#include "engine/scene/Component.h"

class ScrollView;

/// A window onto a list, on the node that holds the list's `ScrollView`: as long as the list, down to `gap` above the
/// top of `above` (what the list must keep clear of, such as the buttons below it; of several, the highest that lies
/// under the window, so that a column that stands at the other side in a language read from right to left keeps clear
/// of what lies there). A list that is longer scrolls,
/// and the window then ends through the middle of one of its buttons, so that the player sees that there are more.
/// While the whole list shows it does not scroll, and a drag or a tap between its buttons goes to what lies behind (the
/// graphic on the scroll's node, if it has one, catches them only while the list scrolls). The buttons are the
/// list's shown children, and those of a layout among them; the window's top stays where it is.
class ListWindow : public Component {
public:
    static void Describe(Schema<ListWindow>& schema);

    /// Whether the list is longer than the room and scrolls.
    bool Scrolls() const { return m_scrolls; }
    /// Lays the window out again at once.
    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    Ref<ScrollView> m_scroll;
    std::vector<Ref<Node>> m_above;
    float m_gap = 0;
    /// The share of the button at the cut that shows.
    float m_peek = 0.5f;
    bool m_scrolls = false;
};
