#include "framework/ui/lists/nvRecycleCell.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(nvRecycleCell, Component);

void nvRecycleCell::Describe(Schema<nvRecycleCell>& schema) {
    schema.Handler("InvokeSelected", &nvRecycleCell::InvokeSelected);
}

void nvRecycleCell::SetCellData(std::shared_ptr<nvRecycleCellData> data) {
    m_cellData = std::move(data);
    Guarded(this, [this] { OnUpdate(); });
}
