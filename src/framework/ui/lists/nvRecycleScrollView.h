#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/ui/lists/nvRecycleCell.h"

class ScrollView;

/// None glides at an even speed.
enum class SnapEasing { None, InOutCubic, InOutQuad, InOutQuart, InOutCirc };

/// A long list in the scroll view on its node, of which only the rows in sight have cells. Rows stand in lines along
/// the scrolling axis: one to a line in a list, several in a grid. The cost of scrolling does not grow with the list.
class nvRecycleScrollView : public Component {
public:
    static void Describe(Schema<nvRecycleScrollView>& schema);

    static float EaseInOutCubic(float u);
    static float EaseInOutQuad(float u);
    static float EaseInOutQuart(float u);
    static float EaseInOutCirc(float u);

    /// Finds the scroll view and fills the pool. Every operation that needs this does it.
    void Initialize();
    bool IsInitialized() const { return scrollRect; }

    /// The row shows after the next `Refresh`.
    void Add(nvRecycleCellData data);
    /// By its place in the list; the rows after it move up a place. A list, but not a grid, scrolls back by the row's
    /// length.
    void Remove(int index);
    void Clear();
    /// Lays the rows out anew; at the end of the frame while the viewport has no length.
    void Refresh();
    /// Draws the rows in sight again.
    void UpdateVisible();
    /// The cell that shows the row at that place, or null while it is out of sight.
    nvRecycleCell* CellAt(int index) const;

    /// Glides until the row stands at the leading edge, or the list at its end.
    void Snap(int index, float duration);
    void SnapLast(float duration) { Snap(static_cast<int>(dataList.size()) - 1, duration); }
    void StopSnapping() { snappingProcesser.Stop(); }
    /// Moves the content, and the cells at once with it.
    void SetAnchoredPosition(Vec2 pos);
    /// Brings the cells in line with the content's position.
    void OnValueChanged();

    int cellPoolSize = 0;
    Vec2 spacing;
    /// Before the first line (x) and after the last (y).
    Vec2 padding;
    float extendVisibleRange = 0;
    Ref<nvRecycleCell> cellPrefab;
    Ref<ScrollView> scrollRect;
    SnapEasing snapEasing = SnapEasing::InOutQuart;
    std::vector<std::shared_ptr<nvRecycleCellData>> dataList;

    Event<> onRectTransformUpdate;
    Event<nvRecycleCell*> onCellSelected;
    /// Called after each new layout.
    std::function<void()> onRefresh;

protected:
    enum class Shape { List, Grid };

    nvRecycleScrollView(bool vertical, Shape shape) : m_axis(vertical ? 1 : 0), m_shape(shape) {}

    void OnRectChanged() override;

    /// Told after each scroll whether the list stands at its start, and whether at its end.
    virtual void SetEdgeFlags(bool atStart, bool atEnd) = 0;
    virtual int RowsPerLine() const { return 1; }
    /// The length of the first `lines` lines, each with the gap after it.
    float LengthOfLines(int lines) const;

private:
    struct Shown {
        int row;
        Ref<nvRecycleCell> cell;
    };

    Node& Content() const;
    float ViewLength() const;
    /// How far the list is scrolled from its start, and the content's position for such a distance.
    float Scrolled() const;
    Vec2 PositionAt(float scrolled) const { return m_axis == 1 ? Vec2{0, scrolled} : Vec2{-scrolled, 0}; }
    int PerLine() const { return std::max(RowsPerLine(), 1); }
    float RowLength(int row) const { return dataList[row]->cellSize[m_axis]; }

    Routine RefreshAtEndOfFrame();
    void DoRefresh();
    void ShowRowsBetween(float from, float to);
    void RefreshEdgeFlags();
    Ref<nvRecycleCell> MakeCell();
    void SetupCell(int row);
    void RecycleCell(const Shown& shown);
    void RecycleAll();
    void OnCellSelected(nvRecycleCell* cell) { onCellSelected.Raise(cell); }
    Routine Glide(Vec2 target, float duration);

    const int m_axis;
    const Shape m_shape;

    std::vector<float> m_lineStarts;  // As of the last layout, like the two below.
    int m_rowCount = 0;
    float m_longestRow = 0;
    std::vector<Shown> cellList;  // In the order of the rows.
    std::vector<Ref<nvRecycleCell>> cellPool;
    RoutineHandle snappingProcesser;
};

/// A column of rows.
class nvVerticalnvRecycleScrollView : public nvRecycleScrollView {
public:
    nvVerticalnvRecycleScrollView() : nvRecycleScrollView(true, Shape::List) {}

    /// The length of the rows before `nIndex`, plus the trailing padding.
    float GetPosYFromIndex(int nIndex) const { return LengthOfLines(nIndex) + padding.y; }

    bool isAtTop = true, isAtBottom = true;

protected:
    explicit nvVerticalnvRecycleScrollView(Shape shape) : nvRecycleScrollView(true, shape) {}

private:
    void SetEdgeFlags(bool atStart, bool atEnd) override { std::tie(isAtTop, isAtBottom) = std::pair(atStart, atEnd); }
};

/// A row of columns.
class nvHorizontalnvRecycleScrollView : public nvRecycleScrollView {
public:
    nvHorizontalnvRecycleScrollView() : nvRecycleScrollView(false, Shape::List) {}

    bool isAtLeft = true, isAtRight = true;

protected:
    explicit nvHorizontalnvRecycleScrollView(Shape shape) : nvRecycleScrollView(false, shape) {}

private:
    void SetEdgeFlags(bool atStart, bool atEnd) override { std::tie(isAtLeft, isAtRight) = std::pair(atStart, atEnd); }
};

/// Lines of `columeCount` cells, from the top down.
class nvVerticalGridnvRecycleScrollView : public nvVerticalnvRecycleScrollView {
public:
    static void Describe(Schema<nvVerticalGridnvRecycleScrollView>& schema);

    nvVerticalGridnvRecycleScrollView() : nvVerticalnvRecycleScrollView(Shape::Grid) {}

    int columeCount = 1;

private:
    int RowsPerLine() const override { return columeCount; }
};

/// Lines of `rowCount` cells, from left to right.
class nvHorizontalGridnvRecycleScrollView : public nvHorizontalnvRecycleScrollView {
public:
    static void Describe(Schema<nvHorizontalGridnvRecycleScrollView>& schema);

    nvHorizontalGridnvRecycleScrollView() : nvHorizontalnvRecycleScrollView(Shape::Grid) {}

    int rowCount = 1;

private:
    int RowsPerLine() const override { return rowCount; }
};
