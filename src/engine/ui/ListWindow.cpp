#include "engine/ui/ListWindow.h"

#include <algorithm>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/scene/Schema.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(ListWindow, Component);

namespace {

/// Where a node's box lies in the space of `top`, one of its ancestors, by their places alone: a button that pulses
/// or shrinks away keeps the place that the layout gave it.
Rect PlacedIn(const Node& node, const Node& top) {
    Vec2 offset;
    for (const Node* at = &node; at && at != &top; at = at->Parent()) offset += at->LocalPosition();
    const Rect own = node.LocalRect();
    return {own.x + offset.x, own.y + offset.y, own.width, own.height};
}

/// The list's buttons from the top down, as the distances of their tops and bottoms from the list's top.
void Buttons(const Node& list, const Node& node, float top, std::vector<std::pair<float, float>>& spans) {
    for (const Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        const LayoutGroup* layout = child->GetComponent<LayoutGroup>().Get();
        if (layout && layout->Enabled()) {
            Buttons(list, *child, top, spans);
            continue;
        }
        const Rect box = PlacedIn(*child, list);
        spans.emplace_back(top - box.Max().y, top - box.y);
    }
}

}  // namespace

void ListWindow::Describe(Schema<ListWindow>& schema) {
    schema.Field("scroll", &ListWindow::m_scroll)
        .Field("above", &ListWindow::m_above)
        .Field("gap", &ListWindow::m_gap)
        .Field("peek", &ListWindow::m_peek);
}

void ListWindow::Fit() {
    Node& window = *GetNode();
    Node* list = m_scroll ? m_scroll->Content() : nullptr;
    if (!list || m_above.empty()) return;
    // Of what it keeps clear of, the highest that lies under it, across; where none does, the highest of all.
    const Rect shown = window.CanvasBounds();
    const Node* under = nullptr;
    bool underLies = false;
    float underTop = 0;
    for (const Ref<Node>& node : m_above) {
        if (!node) continue;
        const Rect box = node->CanvasBounds();
        const bool lies = box.x < shown.Max().x && shown.x < box.Max().x;
        if (!under || (lies && !underLies) || (lies == underLies && box.Max().y > underTop)) {
            under = node.Get();
            underLies = lies;
            underTop = box.Max().y;
        }
    }
    if (!under) return;
    // In the window's space, from its top, which stays put as its height changes.
    const Rect frame = window.LocalRect();
    const float top = frame.Max().y;
    const Rect below = window.ToCanvas().Inverse().Bounds(under->CanvasBounds());
    const float room = std::max(top - below.Max().y - m_gap, 0.0f);
    const float need = list->Size().y;
    float height = need;
    m_scrolls = need > room + 0.5f;
    if (m_scrolls) {
        std::vector<std::pair<float, float>> spans;
        Buttons(*list, *list, list->LocalRect().Max().y, spans);
        // The deepest cut through a button that the room holds; with none, all the room.
        height = room;
        float best = -1;
        for (const auto& [from, to] : spans) {
            const float cut = from + (to - from) * m_peek;
            if (cut <= room && cut > best) best = cut;
        }
        if (best > 0) height = best;
    }
    if (std::abs(window.Size().y - height) > 0.25f) window.SetSize({window.Size().x, height});
    if (m_scroll->IsVertical() != m_scrolls) {
        m_scroll->SetVertical(m_scrolls);
        // A list that scrolls takes a drag between its buttons too.
        if (const Ref<Graphic> catcher = m_scroll->GetNode()->GetComponent<Graphic>())
            catcher->SetRaycastTarget(m_scrolls);
        if (!m_scrolls) {
            m_scroll->StopMovement();
            m_scroll->SetVerticalNormalizedPosition(1);
        }
    }
}
