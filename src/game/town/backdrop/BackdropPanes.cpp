#include "game/town/backdrop/BackdropPanes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/Graphic.h"
#include "game/town/backdrop/BackdropSky.h"

REGISTER_COMPONENT(BackdropPanes, Component);

namespace {

/// How far the panes reach under the rooms' edges, so that no pixel along an edge is left without a backdrop.
constexpr float kOverlap = 1;
/// Rooms closer than this count as touching.
constexpr float kTouching = 0.5f;
constexpr int kPanes = 4;

Rect ToLocal(const Node& node, const Rect& canvas) {
    return node.ToCanvas().Inverse().Bounds(canvas);
}

/// Gives a node of pivot (0, 0) the rect `local` in its parent's space, if it has not got it already.
void Place(Node& node, const Rect& local) {
    node.SetPivot({0, 0});
    if (node.AnchorMin() != node.AnchorMax()) node.SetAnchors(node.AnchorMin(), node.AnchorMin());
    if (node.Size() != local.Size()) node.SetSize(local.Size());
    if (node.LocalPosition() != local.Min()) node.SetLocalPosition(local.Min());
}

/// Has `copy` and all below it stand as `master` and all below it do.
void Mirror(const Node& master, Node& copy) {
    if (copy.ActiveSelf() != master.ActiveSelf()) copy.SetActive(master.ActiveSelf());
    if (!master.ActiveSelf()) return;
    if (copy.AnchoredPosition() != master.AnchoredPosition()) copy.SetAnchoredPosition(master.AnchoredPosition());
    const std::vector<Node*>& from = master.Children();
    const std::vector<Node*>& to = copy.Children();
    for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i) Mirror(*from[i], *to[i]);
}

}  // namespace

void BackdropPanes::Describe(Schema<BackdropPanes>& schema) {
    schema.Field("Tower", &BackdropPanes::Tower).Optional("Sky", &BackdropPanes::Sky);
}

std::optional<Rect> BackdropPanes::RoomsInView(const Node& tower, const Rect& view) {
    std::vector<Rect> rooms;
    for (const Node* floor : tower.Children()) {
        if (!floor->ActiveInHierarchy()) continue;
        const Ref<Node> room = floor->Find("room");
        const Ref<Graphic> picture = room ? room->GetComponent<Graphic>() : nullptr;
        if (!picture || !room->ActiveInHierarchy() || !picture->Enabled() || picture->DrawColor().a < 1) continue;
        const Rect box = room->CanvasBounds();
        if (box.Overlaps(view)) rooms.push_back(box);
    }
    if (rooms.empty()) return std::nullopt;
    std::ranges::sort(rooms, {}, &Rect::y);
    // Only the run of rooms that touch one another: a gap between two would show the backdrop.
    Rect column = rooms.front();
    for (std::size_t i = 1; i < rooms.size(); ++i) {
        if (rooms[i].y > column.Max().y + kTouching) break;
        const float left = std::max(column.x, rooms[i].x), right = std::min(column.Max().x, rooms[i].Max().x);
        column = Rect::FromCorners({left, column.y}, {right, std::max(column.Max().y, rooms[i].Max().y)});
    }
    return column;
}

void BackdropPanes::Follow() {
    Node& self = *GetNode();
    const Rect screen = self.CanvasBounds();
    std::array<Rect, kPanes> panes{screen, Rect{}, Rect{}, Rect{}};
    std::optional<Rect> hole;
    // Disabled, it draws the whole backdrop under the tower, as a plain layer would.
    if (const std::optional<Rect> rooms = Tower && Enabled() ? RoomsInView(*Tower, screen) : std::nullopt) {
        const Rect inner =
            Rect::FromCorners(rooms->Min() + Vec2{kOverlap, kOverlap}, rooms->Max() - Vec2{kOverlap, kOverlap});
        if (inner.width > 0 && inner.height > 0) {
            hole = inner;
            const float left = std::clamp(inner.x, screen.x, screen.Max().x);
            const float right = std::clamp(inner.Max().x, left, screen.Max().x);
            const float bottom = std::clamp(inner.y, screen.y, screen.Max().y);
            const float top = std::clamp(inner.Max().y, bottom, screen.Max().y);
            // Beside the rooms from the foot of the screen to its top, and between those above and below them.
            panes[0] = Rect::FromCorners(screen.Min(), {left, screen.Max().y});
            panes[1] = Rect::FromCorners({right, screen.y}, screen.Max());
            panes[2] = Rect::FromCorners({left, top}, {right, screen.Max().y});
            panes[3] = Rect::FromCorners({left, screen.y}, {right, bottom});
        }
    }
    if (Sky && m_skies.empty()) m_skies = Sky->GetComponentsInChildren<BackdropSky>(Inactive::Include);
    for (BackdropSky* sky : m_skies) {
        if (sky) sky->SetHole(hole);
    }
    for (Node* layer : self.Children()) {
        const std::vector<Node*>& shown = layer->Children();
        for (std::size_t i = 0; i < shown.size() && i < kPanes; ++i) {
            Node& pane = *shown[i];
            Place(pane, ToLocal(*layer, panes[i]));
            // The copy inside lies over the whole screen whatever part of it the pane clips.
            if (pane.ChildCount() == 0) continue;
            Node& inside = *pane.Children().front();
            Place(inside, ToLocal(pane, screen));
            if (i == 0 || shown[0]->ChildCount() == 0) continue;
            const std::vector<Node*>& from = shown[0]->Children().front()->Children();
            for (std::size_t j = 0; j < std::min(from.size(), inside.Children().size()); ++j)
                Mirror(*from[j], *inside.Children()[j]);
        }
    }
}
