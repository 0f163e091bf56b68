#include <algorithm>
#include <ranges>

#include "engine/core/Log.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/G.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/tables/items/RewardTables.h"

namespace {
/// How far a piece pulses while its reward scene plays.
constexpr float kPulse = 1.12f;
}  // namespace

bool uiMerge::CheckItemRewardMerge(mgSlot* slot, Action reward) {
    return PayRewardOnMerge(slot, std::move(reward), kPulse);
}

bool uiMerge::CheckItemRewardTabTab(mgSlot* slot, Action reward) {
    return PayRewardOnTap(slot, std::move(reward), kPulse);
}

bool uiMerge::ItemReward(mgSlot* slot) {
    slot->CheckCEvtItem(std::trunc(CEvt_merge1.AsFloat()));
    slot->CheckCEvt2Item(std::trunc(CEvt2_merge1.AsFloat()));
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row) return false;

    if (slot->IsMaxLevel()) HideEffectText("get");
    Effect(G::Capitalize(slot->GetName()), slot->Position());
    if (PayPoints(*row, slot->Position()) && row->IsMaxLv) {
        Effect("GetMaxLevel", slot->Position(), "max_item_get");
    }
    Main::StageLog("merge:" + row->StageLog);
    if (row->IsQDaily) Player::inst()->DailyQuest(slot->GetID(), Main::xNum1());
    CheckAutoHint(slot->GetItem());
    return true;
}

void uiMerge::AddGold(Vec2 position, int amount, bool) {
    if (amount == 0) return;
    if (!Money->Gold) return Log::Error("the board has no gold counter to show the gold on");
    Money->Gold->Add(position, amount);
}

std::optional<std::deque<std::string>> uiMerge::GetPopItem(const std::string& chestId, bool withDiamonds) const {
    const CChestItem* chest = GetChestItem(chestId);
    if (!chest) return std::nullopt;
    const bool drawsOnly = chest->xType.AsInt() == 1 || chest->xType.AsInt() == 2;
    const int draws = chest->xNum.AsInt() + (withDiamonds && !drawsOnly ? chest->xNumBonus.AsInt() : 0);
    const auto drawn =
        nvRivetMng::inst()->GetProbabilityQueue(drawsOnly ? nvRivetMng::Items{} : chest->xItems, chest->GetLinkRate(),
                                                chest->GetLinkRateLv(LevelOf(chestId)), draws);
    std::deque<std::string> contents;
    for (const nvEncrypt& id : drawn) contents.push_back(id.AsString());
    return contents;
}

void uiMerge::AddItemEffect(const std::string& id, Vec2 position, float delay) {
    Player::inst()->CheckMergeFindFlag(id);
    if (isVisible() && QuestReward) {
        QuestReward->AddItemEffect(id, position, QuestRewardFlyEffect, delay);
    } else {
        mgQuestReward::QInven_Add(id, false);
    }
}
