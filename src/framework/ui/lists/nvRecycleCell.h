#pragma once

#include <any>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

/// One row of a recycling list.
struct nvRecycleCellData {
    nvRecycleCellData() = default;
    nvRecycleCellData(float width, float height, std::any data = {}) : cellSize{width, height}, data(std::move(data)) {}

    /// The row's place in the list: how many rows stand before it.
    int index = 0;
    Vec2 cellSize;
    std::any data;
};

/// Draws whichever row a recycling list gives it. Its node is anchored and pivoted at the side where the list starts.
class nvRecycleCell : public Component {
public:
    static void Describe(Schema<nvRecycleCell>& schema);

    /// Null until the cell has shown a row.
    const std::shared_ptr<nvRecycleCellData>& CellData() const { return m_cellData; }
    /// Stores the row and draws it.
    void SetCellData(std::shared_ptr<nvRecycleCellData> data);
    virtual void OnUpdate() {}
    void InvokeSelected() { onSelected.Raise(this); }

    Event<nvRecycleCell*> onSelected;
    /// Set in `OnUpdate` to keep the cell's own x or y for that one placement.
    bool CustomX = false, CustomY = false;

private:
    std::shared_ptr<nvRecycleCellData> m_cellData;
};
