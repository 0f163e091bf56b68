#include "game/board/mgSlot/mgSlot.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/popups/ui_SelectBox.h"
#include "game/shell/Main/Main.h"

void mgSlot::OnPointerDown() {
    if (!Held()) return;
    m_bAutoMake = IsActiveMake() && IsCounted();
    if (m_bAutoMake) m_uiMerge->StartAutoMake(this);
    m_bStartAutoMake = m_bDrag = false;
}

void mgSlot::OnPointerUp() {
    m_uiMerge->HideHelpMakeHand(0);
    m_uiMerge->StopAutoMake();
    m_uiMerge->UnJoinHitEffect();
    if (m_bDrag || !Held()) return;

    m_uiMerge->StopAutoHint(false);
    if (Tap()) SelectItem(true, std::exchange(m_bDragFail, false));
}

bool mgSlot::Tap() {
    if (GetName() == "charge") {
        // The developers' producer, which costs nothing.
        if (!IsSelected()) return true;
        mgSlot* free = GetVoidSlot(true);
        if (free) free->MakeItem(Main::GetRandItem("testmake", 5), Position());
        return free != nullptr;
    }
    if (IsBubble() && !Main::IsClearTutorialBubble()) {
        Main::HideTutorial();
        Main::SetTutorialPosition(m_uiMerge->GetBubbleUnlockPosition());
        if (Main::StartStory("tutorial_b2")) {
            GameSnd::Play("click");
            m_uiMerge->StopAutoHint(true);
        }
    }
    return IsSelected() && IsCounted() ? TapSelected() : true;
}

bool mgSlot::TapSelected() {
    if (m_uiMerge->CheckItemRewardTabTab(this, [this] { rewardItem(); })) return true;
    if (m_mgItem->IsQuestEvent() && m_uiMerge->CheckClearQuestEvent(this)) {
        m_uiMerge->HideEffectText("max_level");
        m_bDragFail = true;
        return true;
    }

    switch (m_mgItem->GetItemType()) {
        case MergeItemType::Make:
            if (!std::exchange(m_bStartAutoMake, false)) {
                m_uiMerge->HideEffectText("get");
                MakeItem();
                m_bDragFail = true;
            }
            return true;
        case MergeItemType::ChestBox: return TapChest();
        case MergeItemType::MakeCauldron: EffectMakeCaludron(); return true;
        case MergeItemType::RandItemBox:
            if (GetName() == "randombox") return TapRandomBox();
            if (m_sID.starts_with("selectbox")) selectItemBox();
            return true;
        default: return true;
    }
}

// ---- Chests and boxes

bool mgSlot::TapChest() {
    if (IsLock()) {
        // A chest that is opening says so, as its card does, and no longer that it is locked.
        m_uiMerge->EffectText(IsUnLocking() ? "#opening" : "#lock", Position());
        Shake(1);
        return false;
    }
    mgSlot* free = GetVoidSlot(true);
    if (!free) return false;

    m_uiMerge->OnChangeBoardSlot(false);
    m_uiMerge->HideEffectText("chest_pull");
    if (!IsOpened() && !OpenChest()) return true;
    free->MakeItem(TakeContent(), Position());
    m_bDragFail = true;
    return true;
}

bool mgSlot::OpenChest() {
    if (!m_mgItem->SetBoxPopItem()) return false;
    if (!m_mgItem->IsExplodeBox()) SetOpened(true);
    m_uiMerge->Effect("OpenChest", Position());
    m_uiMerge->InitAutoHint();
    return true;
}

void mgSlot::SetOpened(bool opened) {
    m_sID = Strings::Replace(m_sID, mgItem::OpenSuffix, "");
    if (opened) m_sID += mgItem::OpenSuffix;
    m_mgItem->SetItem(m_sID, false);
    m_mgItem->SetChestBox();
    m_uiMerge->OnChangeBoardSlot(false);
}

std::string mgSlot::TakeContent() {
    std::string content;
    if (!m_mgItem->GetPopItem(content)) explode();
    return content;
}

bool mgSlot::TapRandomBox() {
    if (m_mgItem->IsEffectingOpenBox()) return false;
    if (!IsOpened()) {
        ShakeRandomBox();
        return true;
    }

    // Only the last content can take the box's own cell.
    mgSlot* place = m_mgItem->IsExplodeBox() ? this : GetVoidSlot(true);
    if (!place) return false;
    m_uiMerge->Effect("OpenChest", Position());
    const std::string boxId = m_sID, content = TakeContent();
    if (content.empty()) Main::SendLog("mgSlot_popEmpty", boxId);
    place->MakeItem(content, Position(), place == this ? 0 : FlyTime, place == this);
    return true;
}

void mgSlot::ShakeRandomBox() {
    mgItem* box = m_mgItem;
    // The box may stand in another cell by the time that the shake ends.
    box->EffectOpenBox([box, fate = Main::GetRandItem("randombox_open", box->Level)] {
        if (box->m_mgSlot->Held() == box) box->m_mgSlot->SettleRandomBox(fate);
    });
}

void mgSlot::SettleRandomBox(const std::string& fate) {
    if (fate == "rbox_lvup" && !m_mgItem->IsMaxSelfLvLp()) {
        LeaveCount();
        LevelUp(1, true);
        m_uiMerge->OnChangeBoardSlot(false);
        GameSnd::Play("rb_lvup");
    } else if (fate == "rbox_open" && m_mgItem->SetBoxPopItem()) {
        SetOpened(true);
        GameSnd::Play("rb_open");
    } else {
        return;
    }
    m_uiMerge->Effect("OpenChest", Position());
}

void mgSlot::selectItemBox() {
    mgItem* box = m_mgItem;
    if (!IsOpened() || !box->IsSelectItemList()) {
        if (IsOpened()) SetOpened(false);
        std::string first;
        if (!box->SetBoxPopItem() || !box->GetPopItem(first)) return;
        SetOpened(true);
        m_uiMerge->Effect("OpenChest", Position());
    }

    const auto popup = Main::GetUI<ui_SelectBox>("SelectBox");
    if (!popup) return;
    popup->Open(box, Owned(this, [this, box, life = box->Life()](const nvEncrypt& choice) {
                    if (Held() != box || box->Life() != life) return;
                    const std::string id = choice.AsString();
                    explode();
                    MakeItem(id, Position(), 0, true);
                }));
}

void mgSlot::explode() {
    if (!Held()) return;
    LeaveCount();
    mgItem* piece = m_mgItem;
    SetVoid(false);
    piece->Explode();
    unSelectItem();
    m_uiMerge->OnChangeBoardSlot(false);
}

void mgSlot::rewardItem() {
    GameSnd::Play("click");
    if (!Held() || !m_uiMerge->ItemReward(this)) return;
    LeaveCount();
    SetVoid(true);
    m_uiMerge->OnChangeBoardSlot(true);
}

// ---- The selection and refusals

void mgSlot::SelectItem(bool bScale, bool bDrag) {
    if (!Held()) return;
    m_uiMerge->SelectItem(Position(), this);
    if (bScale && !IsBubble() && !IsSeal()) m_mgItem->SetSquash(1.15f, 0.7f);
    m_uiMerge->SetInfoItem(this, bDrag);
    m_uiMerge->m_nSelectSlotNo = m_nNo;
}

void mgSlot::unSelectItem() {
    m_uiMerge->UnSelectItem();
    m_uiMerge->SetInfoItem(nullptr);
}

void mgSlot::Shake(float fStrong) {
    GameSnd::Play("pingpong", fStrong);
    mgItem* piece = Held();
    if (!piece) return;
    piece->Rest();
    Tween::ShakePosition(piece->GetNode(), Vec2{1, 1} * (fStrong * 5.6f), 0.5f, 30, 0).OnComplete(piece, [piece] {
        piece->Rest();
        piece->BubbleLoop();
    });
}

mgSlot* mgSlot::GetVoidSlot(bool bSlotPos) {
    mgSlot* free = Held() ? m_uiMerge->GetVoidSlot(bSlotPos ? Position() : m_mgItem->Position()) : nullptr;
    if (!free) m_uiMerge->ShakeBoard(0.7f, true);
    return free;
}
