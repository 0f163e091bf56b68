#include "game/tables/events/BoardEventTables.h"

#include "game/tables/TableRow.h"

Json CBoardEvent::GetBoardData() const {
    Json cells = Json::Array();
    for (const nvItemPtr& item : MapItems) {
        const int seal = item->xRate.AsInt();
        cells.Add(Json::Array({cells.Count(), item->xID.AsString(), seal != 0, Json::Array({seal > 0, seal}),
                               Json::Array({false}), Json::Array({false})}));
    }
    return cells;
}

CBoardEventList::CBoardEventList() {
    constexpr uint8_t kSealMarkAlpha = 150;
    for (const TableRow& row : TableRow::Take("levelup_event"))
        Set(row.Id,
            {row.Id, row.Items("reward"), row.Items("board"), row.Hex("lvCol", kSealMarkAlpha), row.Cell("lvExp")});
}

CEnergyEventManager::CEnergyEventManager() {
    for (const TableRow& row : TableRow::Take("energy_event")) {
        Set(row.Id, {.xID = row.Id,
                     .xLv = row.Cell("lv"),
                     .xEnergy = row.Cell("energy"),
                     .xNextEnergy = row.Cell("nextEnergy"),
                     .xMin = row.Cell("min"),
                     .xReset = row.Cell("reset"),
                     .ResetType = nvType::GetDateType(row.Text("resetType"))});
    }
}

CEnergyEvent* CEnergyEventManager::GetEvent(std::string_view id, int level) {
    CEnergyEvent* event = Find(id);
    return event && level >= event->xLv.AsInt() ? event : nullptr;
}

int CUIEventBonus::GetDaily(int purchaseTotal) const {
    const bool paying = xIapAmount.AsInt() >= 1 && purchaseTotal >= xIapAmount.AsInt();
    return (paying ? xIapDaily : xDaily).AsInt();
}

CUIEventBonusManager::CUIEventBonusManager() {
    for (const TableRow& row : TableRow::Take("uie_orderbonus")) {
        Set(row.Id, {.xID = row.Id,
                     .Event = row.Text("event"),
                     .xLv = row.Cell("lv"),
                     .xEnergy = row.Cell("energy"),
                     .xNextEnergy = row.Cell("nextEnergy"),
                     .xDaily = row.Cell("daily"),
                     .xIapAmount = row.Cell("iapAmount"),
                     .xIapDaily = row.Cell("iapDaily"),
                     .xMin = row.Cell("min"),
                     .Rate = row.Text("rateId")});
    }
}
