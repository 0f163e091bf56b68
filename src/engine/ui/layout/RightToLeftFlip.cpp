#include "engine/ui/layout/RightToLeftFlip.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(RightToLeftFlip, Component);

void RightToLeftFlip::Describe(Schema<RightToLeftFlip>& schema) {
    schema.Field("turn", &RightToLeftFlip::m_turn)
        .Field("padding", &RightToLeftFlip::m_padding)
        .Field("flipped", &RightToLeftFlip::m_flipped);
}

void RightToLeftFlip::Awake() {
    if (!LayoutGroup::IsRightToLeft() || m_flipped) return;
    m_flipped = true;
    Node& node = *GetNode();
    const Vec2 min = node.AnchorMin(), max = node.AnchorMax(), pivot = node.Pivot();
    node.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
    Vec2 position = node.AnchoredPosition();
    position.x = -position.x;
    node.SetAnchoredPosition(position);
    // Turned about its pivot, the node covers the mirror of its place; moved alone, its pivot is mirrored.
    if (m_turn) {
        Vec2 scale = node.Scale();
        scale.x = -scale.x;
        node.SetScale(scale);
    } else {
        node.SetPivot({1 - pivot.x, pivot.y});
    }
    if (const Ref<LayoutGroup> layout = m_padding ? node.GetComponent<LayoutGroup>() : nullptr) {
        Insets padding = layout->Padding();
        std::swap(padding.left, padding.right);
        layout->SetPadding(padding);
    }
}
