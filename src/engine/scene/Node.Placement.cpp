#include "engine/scene/Node.h"
#include "engine/scene/Component.h"

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    RefreshRect();
}

void Node::SetPivot(Vec2 pivot) {
    if (std::exchange(m_pivot, pivot) != pivot) RefreshRect(true);
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(m_anchoredPosition, position) != position) InvalidateTransform();
}

void Node::SetSizeDelta(Vec2 delta) {
    if (std::exchange(m_sizeDelta, delta) == delta) return;
    RefreshRect();
    if (m_parent && m_activeSelf) m_parent->Notify(&Component::OnChildResized);
}

void Node::SetSize(Vec2 size) {
    SetSizeDelta(m_parent ? size - (m_anchorMax - m_anchorMin) * m_parent->m_size : size);
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    SetAnchoredPosition(min + (max - min) * m_pivot);
    SetSizeDelta(max - min);
}

void Node::Fill() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({}, {});
}

void Node::SetCanvasPosition(Vec2 position) {
    SetLocalPosition(m_parent ? m_parent->ToCanvas().Inverse() * position : position);
}

void Node::SetScale(Vec2 scale) {
    if (std::exchange(m_scale, scale) != scale) InvalidateTransform();
}

Vec2 Node::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

void Node::SetRotation(float degrees) {
    if (std::exchange(m_rotation, degrees) != degrees) InvalidateTransform();
}

void Node::SetTurn(Vec2 degrees) {
    if (std::exchange(m_turn, degrees) != degrees) InvalidateTransform();
}

Vec2 Node::AnchorPoint() const {
    if (!m_parent) return {};
    return (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot - m_parent->m_pivot) * m_parent->m_size;
}

void Node::RefreshRect(bool pivotMoved) {
    StaleHitBox();
    InvalidateTransform();
    const Vec2 size = m_parent ? m_sizeDelta + (m_anchorMax - m_anchorMin) * m_parent->m_size : m_sizeDelta;
    if (std::exchange(m_size, size) == size && !pivotMoved) return;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshRect();
    Notify(&Component::OnRectChanged);
}

// A stale node has only stale descendants, so a subtree that nobody looks at is walked once. The boxes kept for the
// hit test are in local space: a node that moves leaves its own and those below it as they are, and makes those of
// its ancestors stale.
void Node::InvalidateTransform() {
    StaleHitBoxesAbove();
    if (std::exchange(m_transformStale, true)) return;
    for (Node* child : m_children) child->InvalidateTransform();
}

void Node::StaleHitBox() {
    m_hitBoxStale = true;
    StaleHitBoxesAbove();
}

// A stale box has stale ancestors, unless it lies below an inactive node, where an active ancestor keeps no room for
// it: the node becoming active makes the ancestors' boxes stale.
void Node::StaleHitBoxesAbove() {
    for (Node* node = m_parent; node && !node->m_hitBoxStale; node = node->m_parent) node->m_hitBoxStale = true;
}

Affine Node::ToParent() const {
    Affine local = Affine::From(LocalPosition(), m_rotation, m_scale);
    if (m_turn != Vec2{}) {
        const Vec2 squash{std::cos(m_turn.y * kDegToRad), std::cos(m_turn.x * kDegToRad)};
        local.xAxis = local.xAxis * squash;
        local.yAxis = local.yAxis * squash;
    }
    return local;
}

void Node::RefreshTransform() const {
    const Affine local = ToParent();
    m_toCanvas = m_parent ? m_parent->ToCanvas() * local : local;
    m_transformStale = false;
}
