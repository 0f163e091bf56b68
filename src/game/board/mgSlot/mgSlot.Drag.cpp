#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Format.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {
/// In world units: a finger that strays further is dragging the producer, not holding it.
constexpr float kHoldRadius = 0.15f;
}  // namespace

void mgSlot::OnBeginDrag() {
    mgItem* piece = Held();
    if (!piece || m_bClose) return;
    m_bDragFail = false;
    if (IsBubble() || IsFixed() || !m_uiMerge->IsTutorialDrag(m_nNo)) return RefuseDrag();

    piece->FinishSwallowing();
    m_uiMerge->UnSelectItem();
    m_bDrop = false;
    m_bDrag = true;
    m_nDropNo = 0;
    m_uiMerge->BeginDrag(this);

    Node* node = piece->GetNode();
    Tween::KillAll(node);
    node->SetLocalPosition(piece->Home());
    piece->SetTopMost();
    Tween::Scale(node, 1.3f, 0.3f).SetEase(Ease::OutBack, 3.5f).OnComplete(piece, [node] {
        Tween::Scale(node, 1.4f, 0.5f).SetEase(Ease::InOutQuart).SetLoops(Tween::Forever, LoopType::Yoyo);
    });
    Vibrate("move");
}

void mgSlot::RefuseDrag() {
    if (IsBubble()) {
        m_uiMerge->EffectText("#bubble", Position());
    } else if (IsFixed()) {
        m_uiMerge->EffectText(IsSeal() ? "#seal" : "#fixed", Position());
    }
    m_bDragFail = true;
    Shake(0.6f);
}

void mgSlot::OnDrag(Vec2 pointer) {
    if (!m_mgItem) return;
    if (m_sID.empty()) Main::SendLog("OnDrag", Format("{0}/{1}", m_nNo, m_mgItem->GetNode()->Name()));
    if (!m_bDrag || m_bClose) return;

    if (m_bAutoMake && Distance(Position(), m_mgItem->Position()) > kHoldRadius) {
        m_uiMerge->StopAutoMake();
        m_bAutoMake = false;
    }
    m_mgItem->GetNode()->SetPosition(pointer);
}

void mgSlot::OnRollOver() {
    const mgSlot* dragged = m_uiMerge->m_dragItem;
    if (!Held() || m_bClose || IsNoExtend()) return;
    if (!dragged || dragged == this || !dragged->m_bDrag || !dragged->Held()) return;

    bool full = false;
    if (IsBoostMerge() || m_mgItem->IsMakeCauldronClose(dragged->m_mgItem, full) ||
        (m_sID == dragged->m_sID && IsMerge())) {
        m_uiMerge->JoinHitEffect(Position());
    }
}

void mgSlot::OnRollOut() {
    if (!IsVoid()) m_uiMerge->UnJoinHitEffect();
}

void mgSlot::OnDrop() {
    mgSlot* dragged = std::exchange(m_uiMerge->m_dragItem, nullptr);
    if (!dragged) return;
    dragged->m_bDrop = true;
    dragged->m_nDropNo = m_nNo;
}

void mgSlot::OnDropOut() {
    m_bDrop = false;
    m_nDropNo = DropOutside;
}

void mgSlot::CancelDrag() {
    if (!std::exchange(m_bDrag, false)) return;
    m_uiMerge->StopAutoMake();
    m_uiMerge->UnJoinHitEffect();
    m_uiMerge->EndDrag(this);
    if (mgItem* piece = Held()) piece->Rest();
}

// ---- The drop rules

void mgSlot::OnEndDrag() {
    if (!m_bDrag || !Held()) return;
    m_bDrag = false;
    m_uiMerge->EndDrag(this);

    if (!m_uiMerge->IsTutorialDrop(m_nDropNo)) {
        m_uiMerge->ShakeBoard(0.5f, false);
        return MoveItem();
    }
    if (m_nDropNo == DropInventory) return DropOnInventory();
    // A piece let go off the board goes home, not into whichever edge cell lies nearest the finger.
    if (m_nDropNo == m_nNo || m_nDropNo == DropOutside) return MoveItem();

    m_uiMerge->OnChangeBoardSlot(false);
    if (m_bDrop) {
        DropOnCell(m_uiMerge->GetSlot(m_nDropNo));
    } else {
        DropOnNearestCell();
    }
}

void mgSlot::DropOnInventory() {
    if (IsUnLocking() || IsOpened() || IsSeal()) return rejectInventory();
    if (m_uiMerge->IsMake(GetName()) && !m_uiMerge->IsSellableMakeItem(this, 0) &&
        Player::inst()->GetLevel() < Main::GetIntCfg("InvenMakeLv")) {
        return rejectMakeInventory();
    }
    if (!m_uiMerge->SendInventory(this)) return MoveItem();

    mgItem* piece = Lift();
    Node* node = piece->GetNode();
    piece->LeavePlay();
    Tween::Move(node, m_uiMerge->InventoryButton->Position(), 0.2f).SetEase(Ease::OutQuart);
    Tween::Scale(node, 0.f, 0.3f).SetEase(Ease::InOutBack, 0.5f).OnComplete(piece, [piece] { piece->Remove(); });
    m_uiMerge->OnChangeBoardSlot(false);
}

void mgSlot::rejectInventory() {
    MoveItem();
    m_uiMerge->RejectInventory();
}

void mgSlot::rejectMakeInventory() {
    MoveItem();
    m_uiMerge->RejectMakeInventory();
}

void mgSlot::DropOnNearestCell() {
    mgItem* piece = Lift();
    mgSlot* nearest = m_uiMerge->GetVoidSlot(piece->Position());
    if (!nearest) nearest = this;
    nearest->Seat(piece);
    nearest->MoveItem();
}

void mgSlot::DropOnCell(mgSlot* target) {
    if (BouncesOff(target)) {
        MoveItem();
    } else if (target->IsVoid()) {
        target->Seat(Lift());
        target->MoveItem();
    } else if (target->m_sID == m_sID) {
        DropOnEqual(target);
    } else {
        DropOnOther(target);
    }
}

bool mgSlot::BouncesOff(const mgSlot* target) const {
    if (target->IsSeal() || target->IsClose() || target->IsNoExtend()) return true;
    // Only a dart does anything to a bubble, and only as a booster: never by merging with the dart inside.
    return target->IsBubble() && !(m_mgItem->IsActiveBoostItem() && target->AnswerBooster(this) == BoostTarget);
}

void mgSlot::DropOnEqual(mgSlot* target) {
    if (!IsOpened() && !IsMaxLevel()) {
        MergeOK(target, false);
    } else if (target->IsFixed()) {
        MoveItem();
    } else {
        PushingItem(target);
    }
}

void mgSlot::DropOnOther(mgSlot* target) {
    mgItem* other = target->m_mgItem;
    const std::string chain = GetName();
    if (target->IsFixed() || (chain == "goldenkey" && !(other->IsChestBox() && other->IsLock()))) return MoveItem();
    // The mark dates from the start of the drag, and timers may have changed the target since.
    if (target->IsBubble() || (target->IsBoostMerge() && target->AnswerBooster(this) == BoostTarget)) {
        return MergeOK(target, true);
    }
    if (chain == "dart" || !other->IsMakeCauldron()) return PushingItem(target);

    if (bool full = false; other->IsMakeCauldronClose(m_mgItem, full)) return FeedCauldron(target, full);
    m_uiMerge->EffectText("#cauldron_reject", target->Position());
    target->Shake(0.7f);
    MoveItem();
}

void mgSlot::FeedCauldron(mgSlot* cauldron, bool full) {
    const int charges = 1 << std::max(GetLevel() - 1, 0);
    LeaveCount();
    m_uiMerge->CheckAutoHint(m_mgItem);
    CheckCEvtItem(1);
    CheckCEvt2Item(1);

    if (!full) cauldron->m_mgItem->SetSquash(1.15f, 0.7f);
    cauldron->m_mgItem->Swallow(Lift(), charges);
    cauldron->SelectItem(false, true);
    GameSnd::Play("cauldron");
    m_uiMerge->EffectText(Format("#cauldron_hp:+{0}", charges), cauldron->Position(), true);
}

// ---- Sliding

void mgSlot::MoveItem() {
    mgItem* piece = Held();
    if (!piece) return;
    SelectItem(false, true);

    Node* node = piece->GetNode();
    Tween::KillAll(node);
    Tween::LocalMove(node, piece->Home(), 0.24f).SetEase(Ease::OutQuart).OnComplete(piece, [piece] {
        piece->TakeCellOrder();
    });
    Tween::Scale(node, 1.f, 0.3f).SetEase(Ease::OutBack, 5);
}

void mgSlot::PushingItem(mgSlot* target) {
    mgItem* dragged = Lift();
    mgSlot* free = m_uiMerge->GetVoidSlot(target->Position());
    if (!free) {
        Seat(dragged);
        return MoveItem();
    }

    mgItem* pushed = target->Lift();
    free->Seat(pushed);
    Node* node = pushed->GetNode();
    Tween::KillAll(node);
    node->SetScale(1);
    pushed->SetTopMost();
    Tween::LocalMove(node, pushed->Home(), 0.5f).SetEase(Ease::OutCubic).OnComplete(pushed, [pushed] {
        pushed->TakeCellOrder();
    });

    target->Seat(dragged);
    target->MoveItem();
    dragged->SetTopMost();
}

void mgSlot::RePos(mgItem* piece) {
    Seat(piece);
    Node* node = piece->GetNode();
    Tween::KillAll(node);
    node->SetScale(1);
    piece->SetTopMost();
    Tween::LocalJump(node, piece->Home(), 80, 1, FlyTime).SetEase(Ease::OutSine).OnComplete(piece, [piece] {
        piece->BubbleLoop();
    });
}
