#include "game/tables/items/RewardTables.h"

#include "framework/foundation/random/nvProbability.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

void CBookItemReward::SetReward(std::string_view id) {
    static const OrderedMap<std::string, RewardType> kByChain = {{"diamond", RewardType::Diamond},
                                                                 {"star", RewardType::Star},
                                                                 {"gold", RewardType::Gold},
                                                                 {"energy", RewardType::Energy},
                                                                 {"time", RewardType::MakeHP}};
    Reward = kByChain.Get(ChainOf(id), RewardType::None);
}

CBookItemReward* CBookItemReward::SetLottery() {
    if (const nvItemPtr drawn = nvRivetMng::inst()->GetProbability(xRewards)) {
        xPoint = drawn->xNum;
        SetReward(drawn->xID.AsString());
    }
    return this;
}

CBookItemRewardManager::CBookItemRewardManager() {
    for (const TableRow& row : TableRow::Take("bookitem_reward")) {
        CBookItemReward& reward = Set(row.Id, {.ActionMerge = row.Text("actionMerge"),
                                               .ActionTabTab = row.Text("actionTabTab"),
                                               .xPoint = row.Cell("point"),
                                               .IsMaxLv = row.Bool("isMaxLv"),
                                               .StageLog = row.Text("slog"),
                                               .IsQDaily = row.Bool("isQDaily"),
                                               .xRewards = row.Items("actionReward")});
        if (reward.ActionMerge.size() > 1 && reward.ActionTabTab.size() <= 1) reward.ActionTabTab = reward.ActionMerge;
        reward.SetReward(row.Id);
        reward.SetLottery();
    }
}

CBookItemReward* CBookItemRewardManager::GetBookItemReward(std::string_view pieceId) {
    CBookItemReward* reward = Find(pieceId);
    return reward ? reward->SetLottery() : nullptr;
}

std::string CChestItem::GetLinkRate() const {
    const std::string table = xLinkRate.AsString();
    return table.size() >= 2 ? table : RateName;
}

int CChestItem::GetLinkRateLv(int level) const {
    return xLinkRateLv.AsInt() >= 1 ? xLinkRateLv.AsInt() : level;
}

CChestItemManager::CChestItemManager(const TablePlayer& player) : m_player(player) {
    for (const TableRow& row : TableRow::Take("chest")) {
        Set(row.Id, {.RateName = ChainOf(row.Id),
                     .xType = row.Cell("type"),
                     .xPoint = row.Cell("point"),
                     .xNum = row.Cell("num"),
                     .xNumBonus = row.Cell("numBonus"),
                     .xLockTimer = row.Cell("lockTimer"),
                     .xDiamond = row.Cell("diamond"),
                     .xItems = row.Items("items"),
                     .xLinkRate = row.Cell("linkRate"),
                     .xLinkRateLv = row.Cell("linkRateLv")});
    }
}

std::string CChestItemManager::ResolveInstantDraw(std::string pieceId, int& count) {
    constexpr int kMaxDraws = 3;
    count = 1;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const CChestItem* chest = GetChestItem(pieceId);
        if (!chest || !chest->IsInstantDraw()) break;

        m_player.MarkFound(pieceId);
        const size_t separator = pieceId.rfind('_');
        const int level = separator == std::string::npos ? 1 : nvInteger::Parse(pieceId.substr(separator + 1));
        const auto drawn = Main::GetRandPlayable(chest->GetLinkRate(), chest->GetLinkRateLv(level));
        if (!drawn || drawn->sItem.empty()) {
            count = 1;
            return FallbackBooster();
        }
        pieceId = drawn->sItem;
        count = std::max(drawn->nNum, 1);
    }
    return pieceId;
}

std::string CChestItemManager::ResolveInstantDraw(std::string pieceId) {
    int count = 0;
    return ResolveInstantDraw(std::move(pieceId), count);
}

std::string CChestItemManager::FallbackBooster() {
    constexpr const char* kBoosters[] = {"copy_01", "split_01", "time_01"};
    return kBoosters[nvRandom::Rand(3)];
}

CUnSealRewardManager::CUnSealRewardManager() {
    for (const TableRow& row : TableRow::Take("unseal_reward")) Set(row.Id, {row.Id, row.Items("reward")});
}
