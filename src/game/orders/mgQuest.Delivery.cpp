#include "game/orders/mgQuest.h"

#include "framework/online/games/PlayGamesAchievements.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuestItem.h"
#include "game/orders/mgQuestReward.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/tables/orders/OrderTables.h"

namespace {

void ReportToGamesService() {
    try {
        PlayGamesAchievements::OnOrderCompleted();
        PlayGamesStats::OnOrderCompleted(Player::inst()->GetFloor());
    } catch (const std::exception& fault) {
        Log::Warning("PlayGames order report failed: {}", fault.what());
    }
}

}  // namespace

void mgQuest::OnClickClearQuest() {
    if (!IsActive() || m_bRewardOk || !IsAllQuestItemReady()) return;
    uiMerge& board = Board();
    if (!CanDeliverAll()) return board.ShakeBoard(0.3f, false);

    GameSnd::Play("button_claim");
    board.CheckTutorial(TutorialType::Check);
    ClearButton->SetActive(false);
    m_bRewardOk = m_owesPay = true;
    m_claimedOnMainBoard = board.IsMainBoard();
    board.LockAutoAlignQuest = true;
    board.MarkDelivery();
    Main::EventLog("oder_complete", m_cQuest->ID);
    TakePieces();
}

// The board's counts are not enough: they may include a piece that cannot be taken, and two slots that ask for the
// same piece each see all of them.
bool mgQuest::CanDeliverAll() const {
    std::map<std::string, int> missing;
    for (const Ref<mgQuestItem>& slot : m_mgQuestItem) {
        if (slot->IsQuest()) missing[slot->GetID()] += slot->GetQuestNum();
    }
    for (const Ref<mgSlot>& cell : Board().m_listSlot) {
        if (!cell->IsBubble() && !cell->IsFixed() && !cell->IsSeal()) --missing[cell->GetID()];
    }
    return std::ranges::all_of(missing, [](const auto& entry) { return entry.second <= 0; });
}

void mgQuest::TakePieces() {
    const auto onLanded = Owned(this, [this, generation = m_generation] {
        if (generation == m_generation) OnCallClearQuest();
    });

    // Counts this call too, so that a piece that lands at once is not taken for the last.
    m_nRefClearQeust = 1;
    for (auto slot = m_mgQuestItem.rbegin(); slot != m_mgQuestItem.rend(); ++slot) {
        const mgQuestItem& asked = **slot;
        for (int n = 0; asked.IsQuest() && n < asked.GetQuestNum(); ++n) {
            ++m_nRefClearQeust;
            Board().GetBoardItem(asked.GetID())->ClearQuest(asked.GetNode(), onLanded);
        }
    }
    OnCallClearQuest();
}

void mgQuest::OnCallClearQuest() {
    if (--m_nRefClearQeust > 0) return;
    if (!PayOf(*m_cQuest).item || !Board().QuestReward->SetActive()) return PayOrder();

    // The reward box has only just appeared, and needs a moment to find its place.
    Board().AutoAlignQuest(true);
    Invoke(0.4f, [this] { PayOrder(); });
}

void mgQuest::PayOrder() {
    m_owesPay = false;
    uiMerge& board = Board();
    const Pay pay = PayOf(*m_cQuest);
    if (pay.amount > 0 && IsSubQuest) {
        board.Money->Add("diamond", pay.amount, RewardGoldGroup->Position());
    } else if (pay.amount > 0) {
        board.AddQuestExp(RewardGoldGroup->Position(), m_cQuest->xRewardGold);
    }
    FeedBanks();
    // From the tray, so that on its way along the bar to the reward box it passes under the guests' faces.
    for (int n = 0; pay.item && n < pay.item->xNum.AsInt(); ++n) {
        board.AddItemEffect(pay.item->xID.AsString(), GetNode()->Position(), static_cast<float>(n) * 0.1f);
    }
    RewardItemGroup->SetActive(false);
    if (QuestBonus1) QuestBonus1->RewardItem();

    const float pause = pay.item ? 0.8f : pay.amount > 0 ? 0.4f : 0;
    Tween::Scale(GetNode(), 0.f, 0.5f).SetEase(Ease::InBack).SetDelay(pause).OnComplete(this, [this] {
        SeeOffGuest();
    });
}

void mgQuest::FeedBanks() const {
    const auto level = [this](size_t slot) {
        return slot < m_mgQuestItem.size() && m_mgQuestItem[slot]->IsQuest() ? m_mgQuestItem[slot]->GetItemLevel() : 0;
    };
    const uiMerge& board = Board();
    if (board.PigBank && board.PigBank->IsActive()) {
        board.PigBank->AddDiamond(Position(), level(0), level(1));
    } else if (board.CopyBank && board.CopyBank->IsActive()) {
        board.CopyBank->AddCopyItem(Position(), level(0), level(1));
    }
}

void mgQuest::SeeOffGuest() {
    const std::string story = "quest_ok" + m_cQuest->ID;
    Player::inst()->CheckMergeFlag("make", m_cQuest->Guest);
    Board().LockAutoAlignQuest = false;
    if (Board().IsMainBoard()) ReportToGamesService();
    HandBack();
    if (!Main::StartStory(story + "-x")) Main::StartStory(story);
}

void mgQuest::FinishDelivery() {
    if (!m_bRewardOk) return;
    ++m_generation;
    CancelInvoke();
    if (m_owesPay) PayOrder();
    Tween::KillAll(GetNode());
    GetNode()->SetScale(0);
    SeeOffGuest();
}

void mgQuest::HandBack() {
    const std::string orderId = std::exchange(m_cQuest, nullptr)->ID;
    m_bRewardOk = false;
    SetActive(false);
    if (IsSubQuest) {
        Board().RemoveSubQuest(orderId);
    } else {
        Board().ClearQuest(orderId);
    }
    Board().CheckAllQuest();
}

// By now the screen may hold another board, so nothing flies, and the order is not struck off: it comes up again.
void mgQuest::AbandonDelivery() {
    ++m_generation;
    CancelInvoke();
    Tween::KillAll(GetNode());
    m_bRewardOk = false;
    Board().LockAutoAlignQuest = false;
    if (!std::exchange(m_owesPay, false)) return;

    const Pay pay = PayOf(*m_cQuest);
    if (!IsSubQuest && !m_claimedOnMainBoard) {
        mgEventLevel::AddUnseen(pay.amount);
    } else if (pay.amount > 0) {
        MoneyPanel::Grant(IsSubQuest ? "diamond" : "gold", pay.amount);
    }
    if (pay.item) MoneyPanel::Grant(pay.item);
}

void mgQuest::OnClickTestClearQuest() {
    if (Main::IsTestMode() && IsActive() && !m_bRewardOk) HandBack();
}
