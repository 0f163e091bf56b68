#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/ui/layout/LayoutElement.h"

REGISTER_COMPONENT(LayoutGroup, Component);
REGISTER_COMPONENT(LineLayout, LayoutGroup);
REGISTER_COMPONENT(Row, LineLayout);
REGISTER_COMPONENT(Column, LineLayout);
REGISTER_COMPONENT(Grid, LayoutGroup);
REGISTER_COMPONENT(LeftToRight, Component);

namespace {

bool TakesPart(const Node& child) {
    if (!child.ActiveSelf()) return false;
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    return !element || !element->Enabled() || !element->IgnoresLayout();
}

}  // namespace

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.MakesNode()
        .Field("padding", &LayoutGroup::m_padding)
        .Field("align", &LayoutGroup::m_align,
               {"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"})
        .Field("reverse", &LayoutGroup::m_reverse)
        .Field("outgrow", &LayoutGroup::m_outgrow);
}

void LayoutGroup::SetPadding(const Insets& padding) {
    m_padding = padding;
    MarkDirty();
}

void LayoutGroup::SetAlign(LayoutAlign align) {
    m_align = align;
    MarkDirty();
}

void LayoutGroup::FitSelf(Axis axis) {
    Node& node = *GetNode();
    if (!node.HasAutoSize(static_cast<int>(axis)) || Layout::IsStretched(node, axis)) return;
    const Node& parent = *node.Parent();
    const LayoutGroup* outer = parent.GetComponent<LayoutGroup>();
    if (outer && outer->Enabled() && TakesPart(node)) return;

    const LayoutSize size = Layout::MeasureContents(node, axis);
    float length = size.preferred;
    // Texts wrap or shrink rather than run out of a parent that has a width of its own, unless the node may outgrow it.
    if (axis == Axis::Horizontal && !m_outgrow && !parent.HasAutoSize(0))
        length = Clamp(parent.Size().x, size.min, length);
    Layout::SetLength(node, axis, length);
}

std::vector<Node*> LayoutGroup::Members() const {
    std::vector<Node*> members;
    for (Node* child : GetNode()->Children()) {
        if (TakesPart(*child)) members.push_back(child);
    }
    if (m_reverse) std::reverse(members.begin(), members.end());
    return members;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == Axis::Horizontal ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
}

float LayoutGroup::Room(Axis axis) const {
    return GetNode()->Size()[static_cast<int>(axis)] - PaddingAlong(axis);
}

bool LayoutGroup::Mirrors() const {
    if (!s_rightToLeft) return false;
    for (const Node* at = GetNode(); at; at = at->Parent()) {
        const Ref<LeftToRight> mark = at->GetComponent<LeftToRight>();
        if (mark && mark->Enabled()) return false;
    }
    return true;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    const int align = static_cast<int>(m_align);
    const float spare = Room(axis) - length;
    if (axis == Axis::Horizontal) {
        // Mirrored, the start is the right edge: what keeps to the left keeps to it, inside the right padding.
        return (Mirrors() ? m_padding.right : m_padding.left) + spare * 0.5f * static_cast<float>(align % 3);
    }
    return m_padding.top + spare * 0.5f * static_cast<float>(align / 3);
}

void LayoutGroup::Place(Node& child, Axis axis, float start, float length) const {
    const int index = static_cast<int>(axis);
    if (!Layout::IsStretched(child, axis)) {
        // Anchored to the top left, a child's anchored position is its distance from the start of the list.
        Vec2 min = child.AnchorMin(), max = child.AnchorMax();
        min[index] = max[index] = axis == Axis::Horizontal ? 0 : 1;
        if (min != child.AnchorMin()) child.SetAnchors(min, max);
    }
    Layout::SetLength(child, axis, length);

    const Rect rect = GetNode()->LocalRect();
    // Mirrored, the start is measured from the right edge.
    const float lowEdge = axis == Axis::Horizontal ? (Mirrors() ? rect.Max().x - start - length : rect.x + start)
                                                   : rect.Max().y - start - length;
    Vec2 position = child.LocalPosition();
    position[index] = lowEdge + length * child.Pivot()[index];
    child.SetLocalPosition(position);
}

void LineLayout::Describe(Schema<LineLayout>& schema) {
    schema.Field("spacing", &LineLayout::m_spacing)
        .Field("expand", &LineLayout::m_expand)
        .Field("turns", &LineLayout::m_turns)
        .Field("turnsAt", &LineLayout::m_turnsAt);
}

Axis LineLayout::Direction() const {
    const bool turnsAt = m_turnsAt > 0;
    if (!turnsAt && (!m_turns || m_direction != Axis::Vertical)) return m_direction;
    const Node* parent = GetNode()->Parent();
    if (!parent || parent->HasAutoSize(0)) return m_direction;
    float room = parent->Size().x;
    if (const LayoutGroup* outer = parent->GetComponent<LayoutGroup>(); outer && outer->Enabled())
        room -= outer->Padding().left + outer->Padding().right;
    if (turnsAt) {
        if (room < m_turnsAt) return m_direction;
        return m_direction == Axis::Vertical ? Axis::Horizontal : Axis::Vertical;
    }
    const std::vector<Node*> members = Members();
    float across = PaddingAlong(Axis::Horizontal) + Gaps(members.size());
    for (Node* member : members) across += Layout::Measure(*member, Axis::Horizontal).preferred;
    return across <= room ? Axis::Horizontal : Axis::Vertical;
}

void LineLayout::SetSpacing(float spacing) {
    m_spacing = spacing;
    MarkDirty();
}

LayoutSize LineLayout::Measure(Axis axis) {
    const std::vector<Node*> members = Members();
    const bool along = axis == Direction();
    float min = 0, preferred = 0;
    for (Node* member : members) {
        const LayoutSize size = Layout::Measure(*member, axis);
        min = along ? min + size.min : std::max(min, size.min);
        preferred = along ? preferred + size.preferred : std::max(preferred, size.preferred);
    }
    const float extra = PaddingAlong(axis) + (along ? Gaps(members.size()) : 0);
    return {min + extra, preferred + extra};
}

void LineLayout::ArrangeChildren(Axis axis) {
    if (axis == Direction()) {
        ArrangeAlong(Members());
    } else {
        ArrangeAcross(Members(), axis);
    }
}

void LineLayout::ArrangeAlong(const std::vector<Node*>& members) const {
    const Axis direction = Direction();
    std::vector<LayoutSize> sizes;
    LayoutSize total{0, 0, 0};
    for (Node* member : members) {
        LayoutSize& size = sizes.emplace_back(Layout::Measure(*member, direction));
        if (Layout::IsStretched(*member, direction)) size.preferred = size.min;
        if (m_expand) size.flexible = std::max(size.flexible, 1.f);
        total = {total.min + size.min, total.preferred + size.preferred, total.flexible + size.flexible};
    }

    const float room = Room(direction) - Gaps(members.size());
    const float ease = InverseLerp(total.min, total.preferred, room);
    const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.f) : 0;
    float start = AlignedStart(direction, Lerp(total.min, total.preferred, ease) + spare + Gaps(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const float length = Lerp(sizes[i].min, sizes[i].preferred, ease);
        const float share = length + (spare > 0 ? spare * sizes[i].flexible / total.flexible : 0);
        // A child that is not flexible itself stands in the middle of an expanded share.
        const bool grows = !m_expand || Layout::Measure(*members[i], direction).flexible > 0;
        Place(*members[i], direction, grows ? start : start + (share - length) / 2, grows ? share : length);
        start += share + m_spacing;
    }
}

void LineLayout::ArrangeAcross(const std::vector<Node*>& members, Axis axis) const {
    for (Node* member : members) {
        const LayoutSize size = Layout::Measure(*member, axis);
        const float length =
            size.flexible > 0 ? std::max(Room(axis), size.min) : Clamp(Room(axis), size.min, size.preferred);
        Place(*member, axis, AlignedStart(axis, length), length);
    }
}

void Grid::Describe(Schema<Grid>& schema) {
    schema.Field("cell", &Grid::m_cell)
        .Field("spacing", &Grid::m_spacing)
        .Field("columns", &Grid::m_columns)
        .Field("rows", &Grid::m_rows)
        .Field("maxCell", &Grid::m_maxCell)
        .Field("alignLastRow", &Grid::m_alignLastRow);
}

void Grid::SetCellSize(Vec2 size) {
    m_cell = size;
    MarkDirty();
}

void Grid::SetSpacing(Vec2 spacing) {
    m_spacing = spacing;
    MarkDirty();
}

void Grid::SetColumns(int columns) {
    m_columns = columns;
    MarkDirty();
}

int Grid::ColumnsFor(int count) const {
    if (m_columns > 0) return m_columns;
    if (m_rows > 0) return std::max((count + m_rows - 1) / m_rows, 1);
    return std::max(Numbers::ToInt((Room(Axis::Horizontal) + m_spacing.x + 0.001f) / (m_cell.x + m_spacing.x)), 1);
}

int Grid::LinesFor(int count, Axis axis) const {
    const int columns = ColumnsFor(count);
    if (axis == Axis::Vertical) return count == 0 ? 0 : (count - 1) / columns + 1;
    return m_columns > 0 && !m_alignLastRow ? columns : std::min(columns, count);
}

float Grid::Span(int cells, Axis axis) const {
    const int index = static_cast<int>(axis);
    return cells > 0 ? (m_cell[index] + m_spacing[index]) * static_cast<float>(cells) - m_spacing[index] : 0;
}

float Grid::CellLength(Axis axis, int lines) const {
    const int index = static_cast<int>(axis);
    if (!(m_maxCell[index] > m_cell[index]) || lines <= 0) return m_cell[index];
    const float share = (Room(axis) - m_spacing[index] * static_cast<float>(lines - 1)) / static_cast<float>(lines);
    return Clamp(share, m_cell[index], m_maxCell[index]);
}

LayoutSize Grid::Measure(Axis axis) {
    const int count = static_cast<int>(Members().size());
    if (axis == Axis::Horizontal && m_columns <= 0 && m_rows <= 0) {
        return {Span(1, axis) + PaddingAlong(axis), Span(count, axis) + PaddingAlong(axis)};
    }
    const float length = Span(LinesFor(count, axis), axis) + PaddingAlong(axis);
    return {length, length};
}

void Grid::ArrangeChildren(Axis axis) {
    const std::vector<Node*> members = Members();
    const int count = static_cast<int>(members.size());
    const int columns = ColumnsFor(count);
    const int index = static_cast<int>(axis);
    const bool horizontal = axis == Axis::Horizontal;
    const float cell = CellLength(axis, LinesFor(count, axis));
    for (int i = 0; i < count; ++i) {
        const int lines =
            horizontal && m_alignLastRow ? std::min(columns, count - i / columns * columns) : LinesFor(count, axis);
        const float span = lines > 0 ? (cell + m_spacing[index]) * static_cast<float>(lines) - m_spacing[index] : 0;
        const float offset = (cell + m_spacing[index]) * static_cast<float>(horizontal ? i % columns : i / columns);
        Place(*members[i], axis, AlignedStart(axis, span) + offset, cell);
    }
}
