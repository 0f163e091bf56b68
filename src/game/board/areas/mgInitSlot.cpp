#include "game/board/areas/mgInitSlot.h"

#include "framework/online/server/nvRivetMng.h"
#include "game/board/BoardTypes.h"

std::vector<mgInitSlot> mgInitSlot::LoadLayout() {
    const Json table = nvRivetMng::inst()->GetObjectArray("board_start");
    std::vector<mgInitSlot> layout(BoardGrid::Cells);
    for (int no = 0; no < BoardGrid::Cells; ++no) {
        const Json& row = table[std::to_string(no)];
        mgInitSlot& cell = layout[no];
        cell.Set(no);
        cell.m_piece = row["piece"].AsString();
        cell.m_sealed = row["sealed"].AsBool();
        cell.m_fixed = row["fixed"].AsBool();
        cell.m_diamonds = row["diamond"].AsInt();
    }
    return layout;
}

Json mgInitSlot::ToData() const {
    if (m_piece.empty()) return {};
    return Json::Array(
        {m_nNo, m_piece, m_fixed, Json::Array({m_sealed, 0}), Json::Array({false}), Json::Array({false})});
}
