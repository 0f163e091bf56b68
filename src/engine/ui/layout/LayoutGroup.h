#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

enum class LayoutAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Places its node's active children. Along an axis on which the screen file gave the node no size, it also makes the
/// node just large enough for them.
///
/// In a language read from right to left, rows and grids are mirrored: they place their children from the right, as
/// such a reader expects, unless they lie under a `LeftToRight` mark (a board, which is drawn the same for everyone).
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    static constexpr int kPriority = 1;

    static void Describe(Schema<LayoutGroup>& schema);
    /// Set with the language; layouts made or laid out afterwards follow it.
    static void SetRightToLeft(bool rightToLeft) { s_rightToLeft = rightToLeft; }
    static bool IsRightToLeft() { return s_rightToLeft; }

    const Insets& Padding() const { return m_padding; }
    void SetPadding(const Insets& padding);
    void SetAlign(LayoutAlign align);

    int LayoutPriority() const override { return kPriority; }
    void FitSelf(Axis axis) override;

protected:
    void OnEnable() override { MarkDirty(); }
    void OnRectChanged() override { MarkDirty(); }
    void OnChildrenChanged() override { MarkDirty(); }
    void OnChildResized() override { MarkDirty(); }

    void MarkDirty() { Layout::MarkDirty(*GetNode()); }
    /// The children that take part, in the order in which they are placed.
    std::vector<Node*> Members() const;
    float PaddingAlong(Axis axis) const;
    /// The node's length inside the padding.
    float Room(Axis axis) const;
    /// Where something of that length starts when it is aligned in the room, from the left or from the top.
    float AlignedStart(Axis axis, float length) const;
    /// Whether this layout runs from the right.
    bool Mirrors() const;
    void Place(Node& child, Axis axis, float start, float length) const;

private:
    Insets m_padding;
    LayoutAlign m_align = LayoutAlign::Center;
    bool m_reverse = false;
    /// Whether its node may grow wider than a parent of a given width: a chip of text above a tile.
    bool m_outgrow = false;
    static inline bool s_rightToLeft = false;
};

/// Keeps the layouts at and below its node from left to right in every language.
class LeftToRight : public Component {
public:
    static void Describe(Schema<LeftToRight>&) {}
};

/// One line of children. A child keeps the size that it was given; one without takes what its text, sprite or own
/// children need, and gives way when the line is short of room. A child anchored to stretch fills the line's breadth,
/// or shares what is left of its length.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Schema<LineLayout>& schema);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

protected:
    explicit LineLayout(Axis direction) : m_direction(direction) {}

private:
    void ArrangeAlong(const std::vector<Node*>& members) const;
    void ArrangeAcross(const std::vector<Node*>& members, Axis axis) const;
    float Gaps(size_t count) const { return count > 1 ? m_spacing * static_cast<float>(count - 1) : 0; }
    /// The axis along which it places its children now.
    Axis Direction() const;

    const Axis m_direction;
    /// A column that `turns` places its children side by side, as a row, while they fit so in its parent's room:
    /// a wider window (a tablet's) lays out across what a phone's stacks.
    bool m_turns = false;
    /// While its parent's room is at least this wide (0 never), a line runs across its other axis: a column becomes
    /// a row and a row a column, for the parts of a window that a tablet's width sets beside each other.
    float m_turnsAt = 0;
    float m_spacing = 0;
    bool m_expand = false;  // Every child gets an equal share of the length that is left.
};

/// Children from left to right.
class Row : public LineLayout {
public:
    Row() : LineLayout(Axis::Horizontal) {}
};

/// Children from top to bottom.
class Column : public LineLayout {
public:
    Column() : LineLayout(Axis::Vertical) {}
};

/// Cells of one size, filled row by row. With neither `columns` nor `rows` it has as many columns as fit.
class Grid : public LayoutGroup {
public:
    static void Describe(Schema<Grid>& schema);

    Vec2 CellSize() const { return m_cell; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);
    void SetColumns(int columns);

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

private:
    int ColumnsFor(int count) const;
    int LinesFor(int count, Axis axis) const;
    float Span(int cells, Axis axis) const;
    /// The length of a cell along the axis where `lines` of them share the room.
    float CellLength(Axis axis, int lines) const;

    Vec2 m_cell{100, 100};
    /// On an axis where the grid has more room than its lines need, its cells grow up to this length; 0 keeps `cell`.
    Vec2 m_maxCell;
    Vec2 m_spacing;
    int m_columns = 0;
    int m_rows = 0;
    bool m_alignLastRow = false;  // A short last row is aligned by itself instead of keeping to the columns.
};
