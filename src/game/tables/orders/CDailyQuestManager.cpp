#include "game/tables/orders/CDailyQuestManager.h"

#include "framework/foundation/random/nvRandom.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

CDailyQuestManager::CDailyQuestManager(const TablePlayer& player) : m_player(player) {
    const std::vector<TableRow> headers = TableRow::Take("qdaily");
    for (const TableRow& mission : TableRow::Take("qdaily_list")) {
        const auto header = std::ranges::find(headers, mission.GroupId(), &TableRow::Id);
        if (header == headers.end()) continue;

        CDailyQuestList& challenge = (*this)[header->Id];
        if (challenge.empty()) {
            challenge.QuestID = header->Id;
            challenge.RangeLvChecker.Parse(header->Text("limitLv"));
            challenge.xRate = header->Cell("probability");
            challenge.xRewardItem = header->Item("reward");
        }
        challenge.push_back({mission.Item("mission"), mission.Item("reward")});
    }
}

CDailyQuestList* CDailyQuestManager::GetDrawLotsDailyQuest() {
    const int level = m_player.GetLevel();
    int total = 0;
    for (const auto& [id, challenge] : *this)
        if (challenge.RangeLvChecker.Check(level)) total += challenge.xRate.AsInt();

    int roll = total > 0 ? nvRandom::Rand(1, total) : 0;
    return First([&](const CDailyQuestList& challenge) {
        return challenge.RangeLvChecker.Check(level) && (roll -= challenge.xRate.AsInt()) <= 0;
    });
}
