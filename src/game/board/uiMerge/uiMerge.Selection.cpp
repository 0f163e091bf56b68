#include <algorithm>

#include "framework/services/sound/GameSnd.h"
#include "game/board/info/BoardInfoPanel.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/book/uiCollection.h"
#include "game/shops/uiBuyConfirm.h"

void uiMerge::SelectItem(Vec2 position, mgSlot* slot) {
    Node* frame = View->SelectImage;
    frame->SetActive(true);
    Tween::KillAll(frame);
    frame->SetScale(slot->IsMaxLevel() ? 1 : 0.75f);
    if (!slot->IsMaxLevel()) {
        Tween::Scale(frame, 1.f, 0.25f).SetEase(Ease::OutBack, 3.5f).OnComplete(this, [frame] {
            Tween::Scale(frame, 1.05f, 0.75f).SetEase(Ease::InOutCubic).SetLoops(Tween::Forever, LoopType::Yoyo);
        });
    }
    const bool mergeable = slot->IsMerge() && !slot->IsFixed();
    frame->Child(0)->SetActive(!mergeable);
    frame->Child(1)->SetActive(mergeable);
    frame->SetPosition(position);
    // A piece that lands by itself must not end a drag that is under way.
    if (m_dragItem && !m_dragItem->IsBeginDrag()) m_dragItem = nullptr;
    m_selectSlot = slot;
}

void uiMerge::UnSelectItem() {
    Tween::KillAll(View->SelectImage);
    View->SelectImage->SetActive(false);
}

bool uiMerge::IsSelectSlot(const mgSlot* slot) const {
    return m_selectSlot && m_selectSlot.Get() == slot;
}

void uiMerge::RefreshSelectItem() {
    if (isVisible() && m_selectSlot) m_selectSlot->SelectItem(true, true);
}

void uiMerge::SetInfoItem(mgSlot* slot, bool drag) {
    if (slot && !slot->IsVoid()) return View->InfoPanel->Show(*slot, drag);
    m_nSelectSlotNo = -1;
    UnSelectItem();
    View->InfoPanel->ShowNothing();
}

void uiMerge::RefreshInfoItem(mgSlot* slot, bool drag) {
    if (IsSelectSlot(slot) && m_nSelectSlotNo == slot->GetNo()) SetInfoItem(slot, drag);
}

void uiMerge::OpenItemInfo(const std::string& id) {
    GameSnd::Play("click");
    if (const auto book = Main::CollectionUI()) book->Open(id);
}

bool uiMerge::IsUnLocking() const {
    return std::ranges::any_of(m_listSlot, [](const mgSlot* slot) { return !slot->IsVoid() && slot->IsUnLocking(); });
}

int uiMerge::GetChestRemainTime() const {
    for (const mgSlot* slot : m_listSlot) {
        if (!slot->IsVoid() && slot->IsUnLocking()) return slot->GetItem()->GetRemainTime();
    }
    return 0;
}

void uiMerge::UnLockChestBox(mgSlot* slot) {
    slot->GetItem()->SetLock(false);
    slot->GetItem()->SetChestBox();
    slot->SelectItem(true, false);
    OnChangeBoardSlot();
    GameSnd::Play("chest_unlock");
}

void uiMerge::CloseBubbleEraseUI(mgSlot* slot) {
    if (IsSelectSlot(slot) && Main::IsUIVisible("BuyConfirm")) Main::GetUI<uiBuyConfirm>("BuyConfirm")->Close();
}

Vec2 uiMerge::GetBubbleUnlockPosition() const {
    return View->InfoPanel->GetBubbleUnlockPosition();
}

Vec2 uiMerge::GetMakeUnlockPosition() const {
    return View->InfoPanel->GetMakeUnlockPosition();
}
