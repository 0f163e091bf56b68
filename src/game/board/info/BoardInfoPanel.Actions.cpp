#include "game/board/info/BoardInfoPanel.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

constexpr double InfoActionBlockSec = 0.5;
constexpr const char* kAdPlacement = "Basic";

/// Something that costs nothing in its tutorial and for a few times after it.
struct FreeUses {
    bool IsNextFree() const {
        return !Main::IsClearTutorialMask(tutorial) ||
               Player::DB2->GetInt(counter) < Main::GetIntCfg(setting) - Main::Num1();
    }

    /// Counts a use, and says whether it is free.
    bool Use() const {
        const bool free = IsNextFree();
        if (Main::IsClearTutorialMask(tutorial)) {
            Player::DB2->AddInt(counter, Main::Num1());
        } else {
            Main::HideTutorial();
            Main::SetClearTutorialMask(tutorial);
        }
        return free;
    }

    int tutorial;
    const char* counter;
    const char* setting;
};

constexpr FreeUses kBubbles{TutorialMask::Bubble, "BubbleFree", "bubbleFree"};
constexpr FreeUses kCharges{TutorialMask::MakeHP, "MakeFree", "makeFree"};

bool Spend(int diamonds, std::string_view purpose) {
    if (!Player::inst()->UseDiamond(diamonds)) return false;
    Main::BuyItemLog(purpose, diamonds);
    return true;
}

}  // namespace

bool BoardInfoPanel::IsNextBubbleFree() {
    return kBubbles.IsNextFree();
}

bool BoardInfoPanel::IsNextChargeFree() {
    return kCharges.IsNextFree();
}

mgSlot* BoardInfoPanel::Subject() const {
    return m_shown && !m_shown->IsVoid() ? m_shown.Get() : nullptr;
}

void BoardInfoPanel::markInfoAction(mgSlot& slot) {
    m_cInfoActionSlot = &slot;
    m_fInfoActionAt = Time::Real();
}

bool BoardInfoPanel::isJustInfoAction(mgSlot& slot) {
    if (m_cInfoActionSlot.Get() != &slot || Time::Real() - m_fInfoActionAt >= InfoActionBlockSec) return false;
    markInfoAction(slot);
    return true;
}

void BoardInfoPanel::OnClickLock() {
    GameSnd::Play("click");
    mgSlot* slot = Subject();
    const CChestItem* chest = slot ? Board().GetChestItem(slot->GetID()) : nullptr;
    if (!chest) return;
    slot->GetItem()->SetTimer(DateTime::MinValue(), chest->xLockTimer.AsFloat(), true);
    slot->GetItem()->StartTimer(true, TimerType::Clock);
    slot->SelectItem(true, false);
    markInfoAction(*slot);
    Board().OnChangeBoardSlot();
}

void BoardInfoPanel::OnClickUnLock() {
    GameSnd::Play("click");
    mgSlot* slot = Subject();
    if (!slot || isJustInfoAction(*slot) || !slot->IsLock()) return;
    const CChestItem* chest = Board().GetChestItem(slot->GetID());
    if (!chest) return;
    if (!slot->IsUnLocking() || slot->GetItem()->GetRemainTime() >= 1) {
        if (!Spend(chest->xDiamond.AsInt(), "chestbox")) return;
        Player::inst()->ChestOpen_log(slot->GetID(), chest->xDiamond.AsInt());
    }
    Board().UnLockChestBox(slot);
}

void BoardInfoPanel::OnClickMakeUnLock() {
    GameSnd::Play("click");
    mgSlot* slot = Subject();
    const CMakeLevel* row = slot ? Board().GetMakeLevel(slot->GetLevel(), slot->GetID()) : nullptr;
    if (!row) return;
    if (!kCharges.Use()) {
        const int price = row->xDiamond.AsInt();
        if (price < 1 || !Spend(price, "make")) return;
        Player::inst()->MakeHP_log(slot->GetID(), price);
    }
    Board().Effect("Time", slot->Position(), "Time");
    slot->GetItem()->SetMakeAddHP(row->xMaxHP.AsInt());
    slot->SelectItem(true, false);
    markInfoAction(*slot);
}

bool BoardInfoPanel::IsSellable(const mgSlot& slot) const {
    const uiMerge& board = Board();
    if (!board.IsMake(slot.GetName())) return true;
    if (board.SingleMake_Is(&slot)) return board.SingleMake_IsSellable(&slot);
    // Before the first producer is made, every piece of its chain goes into it: a better one left on the board does
    // not make up for a sold one, only a producer that already works does.
    const CBook* book = board.IsGuidedStart() ? board.GetBook(slot.GetName()) : nullptr;
    return board.IsSellableMakeItem(&slot, book ? book->xMakeLv.AsInt() : 0);
}

void BoardInfoPanel::OnClickSellItem() {
    GameSnd::Play("click");
    mgSlot* slot = Subject();
    if (!slot || isJustInfoAction(*slot)) return;
    uiMerge& board = Board();
    const std::string id = slot->GetID();
    if (id.find('_') == std::string::npos) return Main::SendLog("판매", "아이템 없음: " + id);
    if (!slot->IsDragItem() || !IsSellable(*slot)) return;

    board.Effect("Explosion", slot->Position());
    m_sSellItem = id;
    m_sellSlot = slot;
    const int ownPrice = board.GetGoldPrice(id);
    x_nSellPrice.SetInt(
        std::max(ownPrice >= 0 ? ownPrice : board.GetGoldSellPrice(slot->GetName(), slot->GetLevel()), 0));
    board.AddGold(slot->Position(), x_nSellPrice.AsInt(), true);
    board.SubCntBoardItem(id, true);
    board.CheckAutoHint(slot->GetItem());
    slot->CheckCEvtItem(std::trunc(board.CEvt_merge1.AsFloat()));
    slot->CheckCEvt2Item(std::trunc(board.CEvt2_merge1.AsFloat()));
    slot->SellHide();
    board.SetInfoItem(nullptr);
    // The sold card takes the panel's place until the next piece is chosen or the sale is undone.
    ItemInfoText->GetNode()->SetActive(false);
    PowerModeButton->SetActive(false);
    DetailCancelPanel->SetActive(true);
}

void BoardInfoPanel::OnClickSellCancelItem() {
    GameSnd::Play("click");
    DetailCancelPanel->SetActive(false);
    ItemInfoText->GetNode()->SetActive(true);
    const std::string id = std::exchange(m_sSellItem, {});
    if (id.empty()) return;
    // The cell, or the hidden piece from the pool, may have been taken meanwhile.
    mgSlot& slot = *m_sellSlot;
    const mgItem* piece = slot.GetItem();
    if (!slot.IsVoid() || !piece || piece->ActiveSelf() || piece->ID != id) return;

    uiMerge& board = Board();
    slot.SellShow(id);
    slot.SelectItem(true, false);
    markInfoAction(slot);
    if (const int price = x_nSellPrice.AsInt(); price > 0) {
        Player::inst()->AddGold(-price);
        board.Money->Gold->Effect(slot.Position(), -price);
    }
    board.AddCntBoardItem(id);
}

void BoardInfoPanel::OnClickBubblePang() {
    mgSlot* slot = Subject();
    if (!slot || !slot->IsBubble()) return;
    GameSnd::Play("click");
    if (!kBubbles.Use()) {
        const int price = Main::GetItemBubblePrice(slot->GetID(), slot->GetLevel());
        if (!Spend(price, "bubble")) return;
        Main::BubbleLog(slot->GetLevel(), price);
        Player::inst()->BubblePang_log(slot->GetID(), price);
        Main::EventLog("remove_bubble_dia");
    }
    slot->BubblePang(true);
    markInfoAction(*slot);
}

void BoardInfoPanel::OnClickBubblePangAD() {
    const Ref<mgSlot> slot = Subject();
    if (!slot) return;
    GameSnd::Play("click");
    if (!nvAdsMng::inst()->IsRewardAdLoaded(kAdPlacement)) return;
    slot->SetAdLock(true);
    Main::StartLoading();
    const auto onResult = Owned(this, [this, slot](bool rewarded) { onBubblePangAdResult(*slot, rewarded); });
    if (!nvAdsMng::inst()->ShowRewardedAd(kAdPlacement, onResult)) onBubblePangAdResult(*slot, false);
}

void BoardInfoPanel::onBubblePangAdResult(mgSlot& slot, bool rewarded) {
    Main::StopLoading();
    if (rewarded && Subject() == &slot && InfoBubbleGroup->ActiveSelf()) slot.BubblePang(true);
    slot.SetAdLock(false);
}

void BoardInfoPanel::OnClickEraseBubble() {
    Main::BuyConfirm("#MG_BUBBLE_ERASE", Main::RvInt("bubbleEraseDiamond"),
                     Owned(this, [this] { OnResultBubbleErase(); }), BuyPay::Use);
}

void BoardInfoPanel::OnResultBubbleErase() {
    mgSlot* slot = Subject();
    if (!slot || !slot->IsBubble() || !Spend(Main::RvInt("bubbleEraseDiamond"), "bubble_erase")) return;
    Main::LogFields fields;
    fields["userlv"] = std::to_string(Player::inst()->GetLevel());
    fields["lv"] = std::to_string(slot->GetLevel());
    slot->BubblePang(false);
    Main::EventLog("bubble_erase", fields);
}

void BoardInfoPanel::OnClickUnFixed() {
    mgSlot* slot = Subject();
    if (!slot || !slot->IsFixed()) return;
    GameSnd::Play("click");
    if (!Spend(Board().GetUnSealDiamond(slot->GetNo()), "unfixed")) return;
    slot->UnFixed();
    slot->SelectItem(true, false);
    markInfoAction(*slot);
    Board().UnSealEWSN(slot->GetNo());
}
