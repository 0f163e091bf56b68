#include <algorithm>

#include "framework/services/sound/GameSnd.h"
#include "game/board/info/BoardInfoPanel.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/orders/book/uiCollection.h"
#include "game/shops/uiBuyConfirm.h"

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

void uiMerge::CloseBubbleEraseUI(mgSlot* slot) {
    if (IsSelectSlot(slot) && Main::IsUIVisible("BuyConfirm")) Main::GetUI<uiBuyConfirm>("BuyConfirm")->Close();
}

Vec2 uiMerge::GetBubbleUnlockPosition() const {
    return View->InfoPanel->GetBubbleUnlockPosition();
}

Vec2 uiMerge::GetMakeUnlockPosition() const {
    return View->InfoPanel->GetMakeUnlockPosition();
}
