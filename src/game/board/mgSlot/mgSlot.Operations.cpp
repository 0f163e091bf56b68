#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/items/RewardTables.h"

mgItem* mgSlot::TakeForDelivery() {
    mgItem* piece = Held();
    if (!piece) return nullptr;
    m_uiMerge->CheckAutoHint(piece);
    m_uiMerge->SubCntQuestItem(m_sID);
    LeaveCount();
    SetVoid(false);
    m_uiMerge->OnChangeBoardSlot(false);
    if (IsSelected()) unSelectItem();

    piece->LeavePlay();
    piece->SetTopMost();
    return piece;
}

void mgSlot::ClearQuest(Node* target, Action onComplete) {
    mgItem* piece = TakeForDelivery();
    if (!piece) {
        if (onComplete) onComplete();
        return;
    }
    const auto flight = piece->GetNode()->GetOrAddComponent<nvFlyEffect>();
    const auto arrive = [board = m_uiMerge, piece, flight, onComplete = std::move(onComplete)] {
        if (board->IsCEvt() && piece->IsCEvtItem()) {
            board->AddCollect(piece->Position(), piece->Name, piece->Level, board->CEvt_quest.AsFloat());
        }
        if (board->IsCEvt2() && piece->IsCEvt2Item()) {
            board->AddCollect2(piece->Position(), piece->Name, piece->Level, board->CEvt2_quest.AsFloat());
        }
        flight->DestroyComponent();
        GameSnd::Play("check");
        // The flight still hides its node after this returns, so the pool must not hand the piece to the callback.
        if (onComplete) onComplete();
        piece->Remove();
    };
    flight->SetFly(target, arrive, m_uiMerge->QuestOKFlyEffect);
}

// ---- Overlays

void mgSlot::BubblePang(bool bFlag) {
    if (!IsBubble()) return;
    mgItem* piece = m_mgItem;
    piece->SetBubble(false);
    piece->Rest();
    m_uiMerge->OnChangeBoardSlot(false);

    if (bFlag) {
        Player::inst()->DailyQuest("ububble", Main::xNum1());
        EarnEventItems(Format("bubble_{0}", GetLevel()));
    } else {
        m_uiMerge->CloseBubbleEraseUI(this);
        const auto row = Main::GetRand("bubble_pang", 0);
        if (!row || row->nNum < 1 || !Strings::Contains(row->sItem, '_')) {
            m_uiMerge->CheckAutoHint(piece);
            return piece->BubblePang([this] {
                // A bubble that bursts by itself leaves the player's selection of another cell alone.
                if (IsSelected()) unSelectItem();
                Lift()->Remove();
            });
        }
        m_sID = row->sItem;
        piece->SetItem(m_sID, true);
    }
    EnterCount();
    CheckQuest();
    piece->BubblePang();
    if (IsSelected()) SelectItem(true, true);
}

void mgSlot::SetAdLock(bool bLock) {
    if (mgItem* piece = Held()) piece->SetAdLock(bLock);
}

void mgSlot::UnSeal(bool bForce) {
    if (!IsSeal() || (m_mgItem->GetSealLv() >= 2 && !bForce)) return;
    m_mgItem->SetSeal(false, 0);
    m_uiMerge->Effect("Explosion", Position(), "UnSeal");
    m_uiMerge->OnChangeBoardSlot(false);
    EnterCount();
    CheckQuest();
}

void mgSlot::UnFixed() {
    if (!IsFixed()) return;
    m_uiMerge->Effect("UnFixed", Position(), "");
    m_mgItem->SetFixed(false);
    m_uiMerge->OnChangeBoardSlot(false);
    EnterCount();
    CheckQuest();
}

void mgSlot::SetLock(bool) {
    if (!IsLock()) return;
    mgItem* chest = m_mgItem;
    chest->SetLock(false);
    // The time can run out under the player's finger.
    if (IsInHand()) return;
    chest->Rest();
    Tween::LocalJump(chest->GetNode(), chest->Home(), 18, 1, 0.65f).SetEase(Ease::Linear);
    if (IsSelected()) SelectItem(true, false);
}

void mgSlot::CheckChest() {
    const CChestItem* chest = Held() ? m_uiMerge->GetChestItem(m_sID) : nullptr;
    if (!chest || chest->xLockTimer.AsFloat() <= 0) return;
    m_mgItem->SetLock(true);
    m_mgItem->StopTimer();
    m_mgItem->SetTimer({}, chest->xLockTimer.AsFloat(), false);
    m_mgItem->SetChestBox();
}

// ---- Sale and saving

void mgSlot::SellHide() {
    m_sID.clear();
    if (!m_mgItem) return;
    m_mgItem->Rest();
    m_mgItem->SetActive(false);
}

void mgSlot::SellShow(const std::string& id) {
    if (!m_mgItem) return;
    m_sID = id;
    m_mgItem->SetActive(true);
    CheckQuest();
}

Json mgSlot::GetSlotData() const {
    return Held() ? m_mgItem->GetData() : Json();
}

// ---- The tokens of the collect events

void mgSlot::CheckCEvtItem(float bonus) {
    if (!Held() || !m_uiMerge->IsCEvt() || !m_mgItem->IsCEvtItem()) return;
    m_uiMerge->AddCollect(m_mgItem->Position(), GetName(), GetLevel(), bonus);
    m_mgItem->RemoveCEvtItem();
}

void mgSlot::CheckCEvt2Item(float bonus) {
    if (!Held() || !m_uiMerge->IsCEvt2() || !m_mgItem->IsCEvt2Item()) return;
    m_uiMerge->AddCollect2(m_mgItem->Position(), GetName(), GetLevel(), bonus);
    m_mgItem->RemoveCEvt2Item();
}

void mgSlot::CreateCEvtItem() {
    if (Held() && m_uiMerge->IsCEvtItem(this)) m_mgItem->CreateCEvtItem();
}

void mgSlot::CreateCEvt2Item() {
    if (Held() && m_uiMerge->IsCEvt2Item(this)) m_mgItem->CreateCEvt2Item();
}

void mgSlot::RemoveCEvt() {
    if (Held()) m_mgItem->RemoveCEvtItem();
}

void mgSlot::RemoveCEvt2() {
    if (Held()) m_mgItem->RemoveCEvt2Item();
}
