#include <algorithm>
#include <tuple>

#include "engine/core/Format.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/info/BoardInfoPanel.h"
#include "game/board/inventory/uiMergeInventory.h"
#include "game/board/popups/uiPowerModeOnOff.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/board/widgets/btnBoardSort.h"
#include "game/player/ItemEnergy.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

/// Stored in place of the charges.
constexpr int kUnlockedChest = -1;
constexpr int kPowerModeOff = 1, kPowerModeOn = 2;

struct CSortItem {
    auto Order() const { return std::tie(Bubble, SortTab, SortNo, Level); }

    Ref<mgItem> Item;
    bool Bubble = false;
    int SortTab = 0, SortNo = 0, Level = 0;
};

bool TakesPartInSort(const mgSlot& slot) {
    if (slot.IsClose() || slot.IsNoExtend()) return false;
    return slot.IsVoid() || !(slot.IsSeal() || slot.IsFixed() || slot.IsActiveMake());
}

}  // namespace

Ref<uiMergeInventory> uiMerge::MergeInventoryUI() const {
    return Main::GetUI<uiMergeInventory>("MergeInventory");
}

void uiMerge::OnClickMergeInventory() {
    Main::HideTutorial();
    GameSnd::Play("click");
    if (const auto inventory = MergeInventoryUI()) inventory->onOpen();
}

void uiMerge::OnClickStorageLocked() {
    Main::HideTutorial();
    GameSnd::Play("pingpong");
    // Where the storage's own refusals rise from: the lock stands in the button's place.
    EffectText(Format("#inventory_locked::{0}", Main::GetIntCfg("inventoryLv")), InventoryButton->Position());
}

void uiMerge::OnDropInventory() {
    if (m_dragItem) m_dragItem->m_nDropNo = mgSlot::DropInventory;
}

void uiMerge::State::RefuseAtInventory(const std::string& message) {
    Node* image = View().InventoryImage;
    GameSnd::Play("pingpong");
    Tween::KillAll(image, true);
    image->SetAnchoredPosition(m_inventoryImageHome);
    Tween::ShakePosition(image, {5.6f, 5.6f}, 0.5f, 30, 0);
    board.EffectText(message, image->Position());
}

void uiMerge::RejectInventory() {
    m_state->RefuseAtInventory("#inventory_reject");
}

void uiMerge::RejectMakeInventory() {
    m_state->RefuseAtInventory(Format("#inventory_make_lv::{0}", Main::GetIntCfg("InvenMakeLv")));
}

bool uiMerge::SendInventory(mgSlot* slot) {
    Player& player = *Player::inst();
    if (player.xInven->Count() >= player.xInven_max.AsInt()) {
        m_state->RefuseAtInventory("#inventory_full");
        return false;
    }
    mgItem* piece = slot->GetItem();
    SubCntBoardItem(slot->GetID(), false);
    CheckAutoHint(piece);
    player.xInven->Push(slot->GetID(), piece->IsUnlockedChestBox() ? kUnlockedChest : piece->GetMakeHP());
    player.Inven_SetChanged();
    CheckAllQuest();
    GameSnd::Play("send_inventory");
    slot->CheckCEvtItem(std::trunc(CEvt_merge1.AsFloat()));
    slot->CheckCEvt2Item(std::trunc(CEvt2_merge1.AsFloat()));
    SetInfoItem(nullptr);

    Node* image = View->InventoryImage;
    Tween::Sequence(image)
        .Append(Tween::Scale(image, 1.25f, 0.35f).SetEase(Ease::InOutBack, 2.5f))
        .Append(Tween::Scale(image, 1.f, 0.15f).SetEase(Ease::OutBack, 2.5f))
        .OnComplete(this, [this] { RefreshInventory(); });
    return true;
}

bool uiMerge::SendMergeBoard(const nvEncryptItem& stored) {
    mgSlot* slot = GetVoidSlot(InventoryButton->Position());
    const std::string id = stored.xID.AsString();
    if (!slot) return false;
    StopAutoHint(true);
    InitAutoHint();
    if (!slot->SetItem(id, true, false)) return false;

    const CChestItem* chest = GetChestItem(id);
    const bool staysUnlocked = stored.xNum.AsInt() == kUnlockedChest && chest && chest->xLockTimer.AsInt() > 0;
    if (!staysUnlocked) slot->CheckChest();
    slot->GetItem()->SetMakeHP(staysUnlocked ? 0 : stored.xNum.AsInt(), true);
    slot->GetItem()->GetNode()->SetPosition(InventoryButton->Position());
    m_state->m_listInventoryPop.push_back(slot);
    return true;
}

void uiMerge::RefreshInventory() {
    State& state = *m_state;
    View->InvenGauge->GaugeMax = Player::inst()->xInven_max.AsFloat();
    View->InvenGauge->ClearGauge();
    View->InvenGauge->SetGauge(static_cast<float>(Player::inst()->xInven->Count()), true);
    if (!state.m_listInventoryPop.empty() && !state.m_corInventoryPop) {
        state.m_corInventoryPop = StartRoutine(state.PopFromInventory());
    }
}

Routine uiMerge::State::PopFromInventory() {
    // By index: more may be taken out meanwhile.
    for (size_t i = 0; i < m_listInventoryPop.size(); ++i) {
        GameSnd::Play("pop_inventory");
        const bool last = i + 1 == m_listInventoryPop.size();
        m_listInventoryPop[i]->Charge(board.InventoryButton->Position(), 0.8f, last, false, false);
        co_await Seconds(0.085f);
    }
    m_listInventoryPop.clear();
    board.CheckAutoHint();
}

void uiMerge::OnClickSort() {
    StopAutoHint(true);
    View->BoardSort->Hide();
    std::vector<mgSlot*> targets;
    std::vector<CSortItem> items;
    for (mgSlot* slot : m_listSlot) {
        if (!TakesPartInSort(*slot)) continue;
        targets.push_back(slot);
        if (slot->IsVoid()) continue;
        const CBook* book = GetBook(slot->GetName());
        items.push_back(
            {slot->GetItem(), slot->IsBubble(), book ? book->SortTab : 0, book ? book->SortNo : 0, slot->GetLevel()});
    }
    if (std::ranges::is_sorted(items, {}, &CSortItem::Order)) return GameSnd::Play("pingpong");

    std::ranges::stable_sort(items, {}, &CSortItem::Order);
    Player::inst()->xSort_dia.AddInt(1);
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i >= items.size()) {
            targets[i]->SetVoid(false);
        } else if (targets[i]->IsVoid() || targets[i]->GetItem() != items[i].Item.Get()) {
            targets[i]->RePos(items[i].Item);
        }
    }
    GameSnd::Play("sort");
    SetInfoItem(nullptr);
    m_state->m_nSortMergeNum = 0;
    OnChangeBoardSlot();
}

void uiMerge::ShowBoardSortButton() {
    View->BoardSort->Show();
}

void uiMerge::OnAddSortMerge() {
    ++m_state->m_nSortMergeNum;
}

int uiMerge::GetSortMergeNum() const {
    return m_state->m_nSortMergeNum;
}

bool uiMerge::IsPowerMode() const {
    return Player::inst()->xPowerMode.AsInt() == kPowerModeOn;
}

void uiMerge::State::OnTogglePowerMode(bool on) {
    if (View().PowerModeOnOff) View().PowerModeOnOff->ShowOn(on);
    Player::inst()->xPowerMode.SetInt(on ? kPowerModeOn : kPowerModeOff);
    board.Energy->OnChangePowerMode.Raise();
    GameSnd::Play(on ? "energeX2_03" : "click");
    if (on) {
        Main::SetClearTutorialMask(TutorialMask::PowerMode2X_Clear);
        View().PowerModeNew->SetActive(false);
    }
    for (mgSlot* slot : board.m_listSlot) slot->RefreshMakePowerMode();
}

void uiMerge::CheckPowerMode() {
    View->PowerModeNew->SetActive(!Main::IsClearTutorialMask(TutorialMask::PowerMode2X_Clear));
    if (IsOpenActiveUI() || Player::inst()->GetLevel() < Main::RvInt("PowerModeLv", 14)) return;
    View->InfoPanel->ShowPowerModeButton();
    if (!Main::IsClearTutorialMask(TutorialMask::PowerMode2X)) Main::OpenUI("PowerMode");
}
