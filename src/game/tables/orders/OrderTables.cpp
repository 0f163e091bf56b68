#include "game/tables/orders/OrderTables.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

namespace {

std::string GroupKey(int level, int step) {
    return fmt::format("{}-{}", level, step);
}

}  // namespace

void CQuest::Parse() {
    if (RowNo == -1) return;
    const TableRow row("quest", Parent->GetQuestJSON(std::exchange(RowNo, -1)));

    Guest = row.FirstId("guest");
    if (Guest == "rand") Guest.clear();
    xOrderItems = row.Items("orderItem");
    if (xOrderItems.empty()) Log::Error("[{}] The order asks for 0 pieces", ID);
    xRewardGold = row.Cell("gold");
    xRewardItems = row.Items("reward");
    RewardGold1st = row.Int("gold_1st");
    RewardGold2nd = row.Int("gold_2nd");
    IsSub = row.Bool("isSub");
    SubLv = row.Int("subLv");
}

CQuestManager::CQuestManager(const std::string& board)
    : m_jsonQuest(nvRivetMng::inst()->JSONSource(board == "main" ? "quest" : "mgevent_quest")) {
    bool insideBoard = false;
    for (int row = 0; row < m_jsonQuest.ValueList.Count(); ++row) {
        const std::string id = m_jsonQuest.ValueList[row][m_jsonQuest.ID].AsString();
        if (board == "main") {
            Add(id, row);
            continue;
        }
        const auto parts = Strings::Split(id, '_');
        if (parts.size() < 2 || parts[1].size() < 3) continue;
        if (parts[0] == board) {
            insideBoard = true;
            Add(parts[1], row);
        } else if (insideBoard) {
            break;  // A board's rows stand together.
        }
    }
}

void CQuestManager::Add(const std::string& id, int row) {
    const auto parts = Strings::Split(id, '-');
    if (parts.size() < 3) return Log::Error("[{}] the order id has too few parts", id);
    if (m_orders.Contains(id)) return Log::Error("[{}] the order is listed twice", id);

    CQuest& order = m_orders.Set(id, {.ID = id, .RowNo = row, .Parent = this});
    if (parts[2] != "0") m_dicQuest[parts[0] + "-" + parts[1]].push_back(&order);
}

const std::vector<CQuest*>& CQuestManager::GetQuestList(int level, int step) {
    const auto& group = ListAt(m_dicQuest, GroupKey(level, step));
    for (CQuest* order : group) order->Parse();
    return group;
}

CQuest* CQuestManager::GetQuest(std::string_view id) {
    CQuest* order = m_orders.Find(id);
    if (order) order->Parse();
    return order;
}

bool CQuestManager::IsCheckQuest(int level, int step) const {
    return m_dicQuest.Contains(GroupKey(level, step));
}

Json CQuestManager::GetQuestJSON(int row) const {
    return nvRivetMng::inst()->JSONSourceToObject(m_jsonQuest, row);
}

std::vector<std::string> CQuestManager::GetComingPieces(int level, int step, int groups) {
    constexpr int kLastStep = 5;
    std::vector<std::string> pieces;
    for (const int endLevel = level + groups; level < endLevel; ++level, step = 1) {
        for (; groups > 0 && step <= kLastStep && IsCheckQuest(level, step); ++step, --groups)
            for (const CQuest* order : GetQuestList(level, step))
                for (const nvItemPtr& item : order->xOrderItems) pieces.push_back(item->xID.AsString());
    }
    return pieces;
}

CQuestEventManager::CQuestEventManager(const TablePlayer& player) {
    const char* removeColumn = player.CheckDateOrMore("2023-11-01") ? "removeLv2" : "removeLv";
    for (const TableRow& row : TableRow::Take("quest_special")) {
        if (row["missionReward"].Count() < row["mission"].Count()) {
            row.Reject("it has fewer rewards than missions");
            continue;
        }
        CQuestEventList& event = Set(row.Id, {.ID = row.Id,
                                              .Judge = row.FirstId("judge"),
                                              .Index = row.Int("index"),
                                              .RewardItems = row.Items("reward"),
                                              .MissionList = row.Items("mission"),
                                              .MissionRewardList = row.Items("missionReward"),
                                              .RemoveRate = row.Text("removeRate"),
                                              .RemoveLv = row.Int(removeColumn)});
        for (size_t i = 0; i < event.MissionList.size(); ++i) {
            event.EventList.push_back(
                {fmt::format("{}-{}", row.Id, i + 1), event.MissionList[i], event.MissionRewardList[i]});
            event.MaxNum = std::max(event.MaxNum, event.MissionList[i]->xNum.AsInt());
        }
    }
}
