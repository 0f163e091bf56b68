#include <algorithm>
#include <ranges>

#include "engine/core/Log.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/G.h"
#include "game/board/popups/uiActionReward.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/tables/items/RewardTables.h"

namespace {

bool PlayRewardScene(const std::string& scene, const mgSlot& slot, uiMerge::Action reward) {
    const auto popup = Main::GetUI<uiActionReward>("ActionReward");
    return popup && popup->Open(scene, slot.Position(), std::move(reward));
}

/// False for a kind that is no currency.
bool Pay(const uiMerge& board, RewardType kind, int amount, Vec2 from) {
    switch (kind) {
        case RewardType::Gold: board.Money->Gold->Add(from, amount); return true;
        case RewardType::Energy: board.Money->Add("energy", amount, from); return true;
        case RewardType::Diamond: board.Money->Diamond->Add(from, amount); return true;
        case RewardType::Star:
            board.Star ? board.Star->Add(from, amount) : Player::inst()->AddStar(amount);
            return true;
        default: return false;
    }
}

}  // namespace

void uiMerge::State::HoldForRewardScene(mgSlot& slot) {
    slot.GetItem()->SetSquashLoop(true, 0.16f, 1.12f);
    board.StopAutoHint(true);
    slot.SetDragFail();
    board.HideEffectText("max_level");
    board.HideEffectText("get");
}

bool uiMerge::CheckItemRewardMerge(mgSlot* slot, Action reward) {
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row || !row->IsGetPoint()) return false;
    if (!row->ActionMerge.empty() && PlayRewardScene(row->ActionMerge, *slot, std::move(reward))) {
        m_state->HoldForRewardScene(*slot);
    }
    return true;
}

bool uiMerge::CheckItemRewardTabTab(mgSlot* slot, Action reward) {
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row || !row->IsGetPoint()) return false;
    if (row->ActionTabTab.empty()) {
        reward();
        return true;
    }
    m_state->HoldForRewardScene(*slot);
    return PlayRewardScene(row->ActionTabTab, *slot, std::move(reward));
}

bool uiMerge::ItemReward(mgSlot* slot) {
    slot->CheckCEvtItem(std::trunc(CEvt_merge1.AsFloat()));
    slot->CheckCEvt2Item(std::trunc(CEvt2_merge1.AsFloat()));
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row) return false;

    if (slot->IsMaxLevel()) HideEffectText("get");
    Effect(G::Capitalize(slot->GetName()), slot->Position());
    if (Pay(*this, row->Reward, row->xPoint.AsInt(), slot->Position()) && row->IsMaxLv) {
        Effect("GetMaxLevel", slot->Position(), "max_item_get");
    }
    Main::StageLog("merge:" + row->StageLog);
    if (row->IsQDaily) Player::inst()->DailyQuest(slot->GetID(), Main::xNum1());
    CheckAutoHint(slot->GetItem());
    return true;
}

void uiMerge::AddGold(Vec2 position, int amount, bool) {
    if (amount == 0) return;
    if (!Money->Gold) return Log::Error("골드정보와 연결되지 않았습니다.\n\n확인해 주세요.");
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

void uiMerge::AddMakePopItem(mgItem* piece) {
    auto& waiting = m_state->m_listMakePopItem;
    if (std::ranges::find(waiting, piece, &Ref<mgItem>::Get) == waiting.end()) waiting.push_back(piece);
}

void uiMerge::RemoveMakePopItem(mgItem* piece) {
    std::erase_if(m_state->m_listMakePopItem, [piece](const mgItem* waiting) { return waiting == piece; });
}

void uiMerge::CheckMakePopItem() {
    // A pooled piece may have become something else since it was listed.
    std::erase_if(m_state->m_listMakePopItem,
                  [](const mgItem* piece) { return !piece->ActiveSelf() || !piece->IsMakePopItem(); });
    const std::vector<Ref<mgItem>> waiting = m_state->m_listMakePopItem;
    for (mgItem* cauldron : std::views::reverse(waiting)) {
        if (!cauldron->MakePopCauldron()) return;
    }
}

void uiMerge::AddItemEffect(const std::string& id, Vec2 position, float delay) {
    Player::inst()->CheckMergeFindFlag(id);
    if (isVisible() && QuestReward) {
        QuestReward->AddItemEffect(id, position, QuestRewardFlyEffect, delay);
    } else {
        mgQuestReward::QInven_Add(id, false);
    }
}
