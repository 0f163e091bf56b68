#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "game/board/BoardTypes.h"

class MergeBoard;
class mgSlot;

/// The invisible surface over a board's grid. It takes every touch and hands it to the cell under the finger, so that
/// a drag lives on while it crosses cells. It serves the board that it lies in; its node needs a graphic that takes
/// the pointer, and is 718 by 883 on the main board.
class mgBoardSlot : public Component, public PointerHandler, public DragHandler {
public:
    static void Describe(Schema<mgBoardSlot>& schema);

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// The cell at a world position, or -1. Up to a cell's width left of the grid or above it still counts as on it.
    int GetSlotNo(Vec2 position) const;

protected:
    void Awake() override;
    void OnDisable() override;

    int m_nCol = BoardGrid::Columns;
    int m_nRow = BoardGrid::Rows;
    /// From the surface's left edge to the grid's.
    float Inset = 16;

private:
    /// In cells, from the grid's top left corner.
    Vec2 toGrid(Vec2 position) const;
    int getSlotNo(const PointerEvent& event) const;
    /// An empty cell is given only with `bVoid`.
    mgSlot* getSlot(int no, bool bVoid) const;

    Ref<MergeBoard> m_uiMerge;
    int m_nStartNo = -1;
    int m_nRollOverNo = -1;
    Ref<mgSlot> m_cSlot;
    Ref<mgSlot> m_cDragSlot;
    /// Where the last drag began: its merge may still be under way.
    Ref<mgSlot> m_lastDragSlot;
};
