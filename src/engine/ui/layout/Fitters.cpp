#include "engine/ui/layout/Fitters.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(SizeFitter, Component);
REGISTER_COMPONENT(AspectFitter, Component);
REGISTER_COMPONENT(ScaleFitter, Component);
REGISTER_COMPONENT(RoomFor, Component);
REGISTER_COMPONENT(ShowsInRoom, Component);

void SizeFitter::Describe(Schema<SizeFitter>& schema) {
    schema.Field("width", &SizeFitter::m_width).Field("height", &SizeFitter::m_height).Field("max", &SizeFitter::m_max);
}

void SizeFitter::SetFits(bool width, bool height) {
    m_width = width;
    m_height = height;
    Layout::MarkDirty(*GetNode());
}

void SizeFitter::FitSelf(Axis axis) {
    if (!(axis == Axis::Horizontal ? m_width : m_height)) return;
    const float length = Layout::MeasureContents(*GetNode(), axis).preferred;
    const float limit = m_max[static_cast<int>(axis)];
    Layout::SetLength(*GetNode(), axis, limit > 0 ? std::min(length, limit) : length);
}

void AspectFitter::Describe(Schema<AspectFitter>& schema) {
    schema.Field("mode", &AspectFitter::m_mode, {"width", "height", "fit", "cover"})
        .Field("ratio", &AspectFitter::m_ratio)
        .Field("maxCrop", &AspectFitter::m_maxCrop);
}

void AspectFitter::SetRatio(float ratio) {
    m_ratio = ratio;
    Layout::MarkDirty(*GetNode());
}

void AspectFitter::SetMode(AspectMode mode) {
    m_mode = mode;
    Layout::MarkDirty(*GetNode());
}

void AspectFitter::FitSelf(Axis) {
    if (!(m_ratio > 0)) return;
    Node& node = *GetNode();
    if (m_mode == AspectMode::WidthControlsHeight) return node.SetSize({node.Size().x, node.Size().x / m_ratio});
    if (m_mode == AspectMode::HeightControlsWidth) return node.SetSize({node.Size().y * m_ratio, node.Size().y});

    // Stretched, so that the node hears when its parent changes size.
    node.SetAnchors({0, 0}, {1, 1});
    node.SetAnchoredPosition({});
    const Vec2 room = node.Parent()->Size();
    float width =
        m_mode == AspectMode::FitInParent ? std::min(room.x, room.y * m_ratio) : std::max(room.x, room.y * m_ratio);
    if (m_mode == AspectMode::CoverParent && m_maxCrop > 0 && m_maxCrop < 1) {
        width = std::min({width, room.x / (1 - m_maxCrop), room.y * m_ratio / (1 - m_maxCrop)});
    }
    node.SetSize({width, width / m_ratio});
}

void ScaleFitter::Describe(Schema<ScaleFitter>& schema) {
    schema.Field("contents", &ScaleFitter::m_contents)
        .Field("grow", &ScaleFitter::m_grow)
        .Optional("around", &ScaleFitter::m_around)
        .Field("reserve", &ScaleFitter::m_reserve)
        .Optional("frame", &ScaleFitter::m_frame)
        .Field("widen", &ScaleFitter::m_widen);
}

void ScaleFitter::SetContents(Vec2 contents) {
    if (contents == m_contents) return;
    m_contents = contents;
    Fit();
}

float ScaleFitter::ScaleFor(Vec2 contents) const {
    const Node* parent = GetNode()->Parent();
    if (!parent) return 1;
    const Vec2 room = parent->Size();
    if (m_around) contents.y = m_around->Size().y + m_reserve;
    float scale = std::max(m_grow, 1.0f);
    for (const int axis : {0, 1}) {
        if (contents[axis] > 0) scale = std::min(scale, room[axis] / contents[axis]);
    }
    return m_around ? std::max(scale, 1.0f) : scale;
}

void ScaleFitter::Fit() {
    Node& node = *GetNode();
    if (!node.Parent()) return;
    const Vec2 room = node.Parent()->Size();
    if (!(room.x > 0 && room.y > 0)) return;
    const float scale = ScaleFor(m_contents);
    // Stretched, so that it hears when its parent changes size; at that scale its own size covers the parent.
    node.SetAnchors({0, 0}, {1, 1});
    node.SetPivot({0.5f, 0.5f});
    node.SetAnchoredPosition({});
    node.SetScale({scale, scale});
    node.SetSizeDelta(room / scale - room);
    if (m_widen && m_frame && m_contents.x > 0) {
        if (m_baseWidth < 0) m_baseWidth = m_frame->Size().x;
        // As far as a tablet's width: on a screen wider still, such as a window on its side, it stands in the middle.
        const float spare = std::clamp(room.x / scale - m_contents.x, 0.0f, m_contents.x * kMostWidening);
        const float width = m_baseWidth + spare;
        if (width != m_frame->Size().x) {
            m_frame->SetSize({width, m_frame->Size().y});
            // Widened as its height settles, the frame has already placed its children across the old width.
            Layout::MarkDirtyAgain(*m_frame);
        }
    }
}

void RoomFor::Describe(Schema<RoomFor>& schema) {
    schema.Field("contents", &RoomFor::m_contents).Field("grow", &RoomFor::m_grow);
}

LayoutSize RoomFor::Measure(Axis axis) {
    const Node* parent = GetNode()->Parent();
    if (!parent || !(m_contents.x > 0)) return {};
    float room = parent->Size().x;
    if (const LayoutGroup* outer = parent->GetComponent<LayoutGroup>(); outer && outer->Enabled())
        room -= outer->Padding().left + outer->Padding().right;
    const float scale = std::clamp(room / m_contents.x, 0.0f, std::max(m_grow, 1.0f));
    const float length = m_contents[static_cast<int>(axis)] * scale;
    return {length, length, 0};
}

void ShowsInRoom::Describe(Schema<ShowsInRoom>& schema) {
    schema.Field("width", &ShowsInRoom::m_width).Field("height", &ShowsInRoom::m_height);
}

void ShowsInRoom::Refresh() {
    Node& node = *GetNode();
    const bool room = node.Size().x >= m_width && node.Size().y >= m_height;
    for (int i = 0; i < node.ChildCount(); ++i) node.Child(i)->SetActive(room);
}
