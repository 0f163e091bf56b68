#include "game/board/mini/mgItemMini.h"

#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(mgItemMini, mgItem);

bool mgItemMini::IsChestBox() const {
    const int opens = m_cBook ? m_cBook->xOpenLv.AsInt() : 0;
    return opens >= 1 && Level >= opens;
}

Json mgItemMini::GetData() const {
    constexpr int kFields = 8;
    const Json full = mgItem::GetData();
    Json entry = Json::Array();
    for (int field = 0; field < kFields; ++field) entry.Add(full[field]);
    return entry;
}
