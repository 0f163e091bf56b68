#include "game/devtools/uiDragItem.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Preferences.h"
#include "engine/scene/Node.h"
#include "framework/services/G.h"

REGISTER_COMPONENT(uiDragItem, Component);

void uiDragItem::Describe(Schema<uiDragItem>& schema) {
    schema.Field("DragID", &uiDragItem::DragID)
        .Field("DefPosX", &uiDragItem::DefPosX)
        .Field("DefPosY", &uiDragItem::DefPosY);
}

Vec2 uiDragItem::Clamp(Vec2 position, const Rect& rect, Vec2 screen) {
    const float xMin = rect.x, yMin = rect.y;
    position.x = std::clamp(position.x, -xMin, std::max(-xMin, screen.x + xMin));
    position.y = std::clamp(position.y, std::min(yMin, -screen.y - yMin), yMin);
    return position;
}

void uiDragItem::Start() {
    GetNode()->SetAnchoredPosition({static_cast<float>(Preferences::GetInt(DragID + "_x", DefPosX)),
                                    static_cast<float>(Preferences::GetInt(DragID + "_y", DefPosY))});
}

void uiDragItem::OnPointerDown(const PointerEvent&) {
    m_bDrag = false;
}

void uiDragItem::OnBeginDrag(const PointerEvent&) {
    m_bDrag = true;
}

void uiDragItem::OnDrag(const PointerEvent& event) {
    Node& node = *GetNode();
    const float pixelsPerUnit = G::TF > 0 ? G::TF : 1;
    node.SetAnchoredPosition(
        Clamp(node.AnchoredPosition() + event.delta / pixelsPerUnit, node.LocalRect(), {G::RW, G::RH}));
}

void uiDragItem::OnEndDrag(const PointerEvent&) {
    const Vec2 position = GetNode()->AnchoredPosition();
    Preferences::SetInt(DragID + "_x", static_cast<int>(std::trunc(position.x)));
    Preferences::SetInt(DragID + "_y", static_cast<int>(std::trunc(position.y)));
}
