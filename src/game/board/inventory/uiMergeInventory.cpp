#include "game/board/inventory/uiMergeInventory.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/TutorialMask.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(uiMergeInventory, GamePopup);
REGISTER_COMPONENT(mgInvenSlot, Component);

namespace {

constexpr const char* kSortModes[] = {"Time", "Level", "Item", "Make"};
/// The size at which a slot is drawn: that of a cell in four columns.
constexpr float kFaceSize = 134;

int StartPrice() {
    return Main::GetIntCfg("InvenStartDiamond", 10);
}

int StepPrice() {
    return Main::GetIntCfg("InvenExtendDiamond", 3);
}

int MostSlots() {
    return Main::GetIntCfg("InvenMaxNum", 100);
}

uiMerge& Board() {
    return *Main::MergeUI();
}

}  // namespace

void uiMergeInventory::Describe(Schema<uiMergeInventory>& schema) {
    schema.Field("ContentList", &uiMergeInventory::ContentList)
        .Field("prefabInvenSlot", &uiMergeInventory::prefabInvenSlot)
        .Field("AddSlotButton", &uiMergeInventory::AddSlotButton)
        .Field("AddPriceText", &uiMergeInventory::AddPriceText)
        .Field("TitleText", &uiMergeInventory::TitleText)
        .Field("SortTabGroup", &uiMergeInventory::SortTabGroup)
        .Field("SlotGrid", &uiMergeInventory::SlotGrid)
        .Field("Col4Button", &uiMergeInventory::Col4Button)
        .Field("Col5Button", &uiMergeInventory::Col5Button)
        .Field("Col6Button", &uiMergeInventory::Col6Button)
        .Field("GaugeBar", &uiMergeInventory::GaugeBar)
        .Handler("OnClickAddSlot", &uiMergeInventory::OnClickAddSlot)
        .Handler("OnClickChangeTab", &uiMergeInventory::OnClickChangeTab)
        .Handler("OnClickChangeSize", &uiMergeInventory::OnClickChangeSize);
}

int uiMergeInventory::NextSlotPrice() {
    return StartPrice() + Player::inst()->xInven_extend.AsInt() * StepPrice();
}

void uiMergeInventory::onCreate() {
    for (int bought = 3; bought <= 96; bought += 3) m_dicExtend[bought] = Format("im{0}", bought / 3);
    m_bChangeInventory = false;
    prefabInvenSlot->SetActive(false);
    for (const Ref<mgInvenSlot>& slot : ContentList->GetComponentsInChildren<mgInvenSlot>()) {
        if (slot->GetNode() == prefabInvenSlot.Get()) continue;
        slot->Set(this, static_cast<int>(m_slots.size()));
        m_slots.push_back(slot);
    }
    while (static_cast<int>(m_slots.size()) < Player::inst()->xInven_max.AsInt()) AddSlot();

    // A chest that was renamed keeps its place.
    nvEncryptItemList& stored = *Player::inst()->xInven;
    for (const auto& entry : stored) {
        const std::string id = entry->xID.AsString();
        if (id.starts_with("chestwintertime")) entry->xID.SetString("chestcoldweather" + id.substr(15));
    }

    const std::string saved = Player::inst()->xInven_sort.AsString();
    const auto toggles = SortTabGroup->GetComponentsInChildren<Toggle>();
    const auto mode = std::ranges::find(kSortModes, saved);
    const size_t on = mode == std::end(kSortModes) ? 0 : static_cast<size_t>(mode - std::begin(kSortModes));
    if (on < toggles.size()) toggles[on]->SetOnWithoutNotify(true);

    changeSellSize(Player::inst()->xInven_size.AsInt());
    AddSlotButton->SetAsLastSibling();
    RefreshPrice();
    GaugeBar->GaugeMax = Player::inst()->xInven_max.AsFloat();
    GaugeBar->SetGauge(static_cast<float>(stored.Count()), true);
}

void uiMergeInventory::AddSlot() {
    const Ref<Node> copy = prefabInvenSlot->Clone(ContentList);
    copy->SetActive(true);
    const Ref<mgInvenSlot> slot = copy->GetComponent<mgInvenSlot>();
    slot->Set(this, static_cast<int>(m_slots.size()));
    m_slots.push_back(slot);
}

void uiMergeInventory::Open() {
    if (isVisible()) return;
    Breadcrumb("Open");
    show();
    m_nVoidSlotNum = Board().GetVoidSlotNum();
    if (updateSortItems()) {
        m_sSortMode = Player::inst()->xInven_sort.AsString();
        updateItems(true);
        RefreshGauge(false);
    }
    Main::ShowBanner();
    CheckTutorialInventory();
}

void uiMergeInventory::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (m_bChangeInventory) Board().RefreshInventory();
    Main::HideBanner();
}

bool uiMergeInventory::updateSortItems() {
    const nvEncryptItemList& stored = *Player::inst()->xInven;
    if (m_nUpdateNum == stored.Count()) return false;
    m_listInvenSort.clear();
    for (int no = 0; no < stored.Count(); ++no)
        m_listInvenSort.push_back(MakeSortEntry(no, stored[no]->xID.AsString()));
    m_nUpdateNum = stored.Count();
    return true;
}

CInvenSort uiMergeInventory::MakeSortEntry(int no, const std::string& id) const {
    CInvenSort entry{.No = no, .Name = id.substr(0, id.find('_')), .Item = id};
    const size_t bar = id.find('_');
    entry.Level = bar == std::string::npos ? 0 : std::atoi(id.c_str() + bar + 1);
    if (const CBook* book = GameDataManager::inst()->BookManager->GetBook(entry.Name)) {
        entry.SortNo = book->SortNo;
        entry.SortTab = book->SortTab;
        entry.SortMakeTab = book->SortMakeTab;
        entry.MaxLevel = entry.Level >= book->xMaxLv.AsInt() ? 1 : 0;
    }
    entry.QuestItem = Board().IsQuestItem(id) ? 1 : 0;
    return entry;
}

void uiMergeInventory::SortItems(std::vector<CInvenSort>& items, const std::string& mode) {
    const auto key = [&mode](const CInvenSort& a) {
        // Smaller keys come first.
        if (mode == "Level") return std::make_tuple(-a.QuestItem, -a.MaxLevel, -a.Level, a.SortTab, a.SortNo);
        if (mode == "Item") return std::make_tuple(-a.QuestItem, a.SortTab, a.SortNo, -a.Level, 0);
        if (mode == "Make") return std::make_tuple(-a.QuestItem, a.SortMakeTab, a.SortNo, -a.Level, 0);
        return std::make_tuple(-a.QuestItem, -a.No, 0, 0, 0);
    };
    std::ranges::stable_sort(items, {}, key);
}

void uiMergeInventory::sortItem() {
    m_sPrevSortMode = m_sSortMode;
    m_bSorted = true;
    const std::string shown = m_sSortMode.empty() ? kSortTime : m_sSortMode;
    TitleText->SetText(Format(nvLangMng::GetText("TEXT_ASIDE"), nvLangMng::GetText("INVENTORY"),
                              nvLangMng::GetText("INVEN_SORT_" + Strings::ToUpper(shown))));
    SortItems(m_listInvenSort, m_sSortMode);
}

void uiMergeInventory::updateItems(bool force) {
    if (force || !m_bSorted || m_sSortMode != m_sPrevSortMode) sortItem();
    const int slots = Player::inst()->xInven_max.AsInt();
    for (int i = 0; i < static_cast<int>(m_slots.size()) && i < slots; ++i) {
        m_slots[i]->SetSprite(i < static_cast<int>(m_listInvenSort.size()) ? &m_listInvenSort[i] : nullptr);
    }
}

void uiMergeInventory::OnClickChangeTab(const std::string& mode) {
    if (!m_bSorted) return;
    GameSnd::Play("click");
    changeSortTab(mode);
}

void uiMergeInventory::changeSortTab(const std::string& mode) {
    Player::inst()->xInven_sort.SetString(mode);
    m_sSortMode = mode;
    updateItems(false);
}

void uiMergeInventory::OnClickChangeSize(int columns) {
    GameSnd::Play("click");
    changeSellSize(columns);
    Player::inst()->xInven_size.SetInt(columns);
}

void uiMergeInventory::changeSellSize(int columns) {
    struct Size {
        int columns;
        float cell, spacing;
        Ref<Image> button;
    };
    for (const Size& size : {Size{4, 134, 12, Col4Button}, Size{5, 107, 10, Col5Button}, Size{6, 89, 8, Col6Button}}) {
        if (size.button)
            size.button->SetColor(size.columns == columns ? Color{1, 1, 1, 1} : Color{0.5f, 0.3f, 0.3f, 1});
        if (size.columns != columns) continue;
        SlotGrid->SetColumns(columns);
        SlotGrid->SetCellSize({size.cell, size.cell});
        SlotGrid->SetSpacing({size.spacing, size.spacing});
        // A slot is drawn at the size of four columns, so that its marks keep their places on a smaller cell.
        for (Node* child : ContentList->Children()) {
            if (const Ref<Node> face = child->Find("Face")) face->SetScale(size.cell / kFaceSize);
        }
    }
}

void uiMergeInventory::OnClickAddSlot() {
    Player& player = *Player::inst();
    const int price = NextSlotPrice();
    if (!player.UseDiamond(price)) {
        GameSnd::Play("click");
        return;
    }
    Main::BuyItemLog("inven", price);
    GameSnd::Play("check_2");
    const int slots = player.xInven_max.AsInt();
    player.InventorySlotAdd_log(std::to_string(slots), price);
    Board().Effect("AddSlot", AddSlotButton->Position());
    AddSlot();
    AddSlotButton->SetAsLastSibling();
    player.xInven_max.SetInt(slots + 1);
    player.xInven_extend.SetInt(player.xInven_extend.AsInt() + 1);
    if (const auto code = m_dicExtend.find(player.xInven_extend.AsInt()); code != m_dicExtend.end()) {
        Main::StageLog(code->second);
    }
    Player::DB2->Save(false);
    RefreshPrice();
    RefreshGauge(false);
    updateItems(false);
    m_bChangeInventory = true;
}

void uiMergeInventory::RefreshPrice() {
    AddPriceText->SetText(nvInteger::ToComma(NextSlotPrice()));
    AddSlotButton->SetActive(Player::inst()->xInven_max.AsInt() < MostSlots());
}

void uiMergeInventory::RefreshGauge(bool fast) {
    GaugeBar->GaugeMax = Player::inst()->xInven_max.AsFloat();
    GaugeBar->SetGauge(static_cast<float>(Player::inst()->xInven->Count()), fast);
}

void uiMergeInventory::SendMergeBoard(const mgInvenSlot& slot) {
    const CInvenSort* entry = slot.Entry();
    nvEncryptItemList& stored = *Player::inst()->xInven;
    if (!entry || entry->No >= stored.Count()) return;
    if (!Board().SendMergeBoard(*stored[entry->No])) {
        Close();
        Board().ShakeBoard(0.7f, true);
        return;
    }
    stored.Remove(entry->No);
    Player::inst()->Inven_SetChanged();
    m_bChangeInventory = true;
    m_nUpdateNum = -1;
    --m_nVoidSlotNum;
    if (m_nVoidSlotNum <= 0 || stored.Count() == 0) return Close();
    updateSortItems();
    updateItems(true);
    RefreshGauge(false);
}

void uiMergeInventory::ItemInfo(const mgInvenSlot& slot) {
    if (const CInvenSort* entry = slot.Entry()) Board().OpenItemInfo(entry->Item);
}

void uiMergeInventory::CheckTutorialInventory() {
    if (Main::IsClearTutorialMask(TutorialMask::Inventory)) return;
    Main::StartStory("dialogue_inventory");
    Main::SetClearTutorialMask(TutorialMask::Inventory);
}

// ---- A slot

void mgInvenSlot::Describe(Schema<mgInvenSlot>& schema) {
    schema.Field("IconGroup", &mgInvenSlot::IconGroup)
        .Field("IconImage", &mgInvenSlot::IconImage)
        .Field("LvText", &mgInvenSlot::LvText)
        .Field("MaxLvImage", &mgInvenSlot::MaxLvImage)
        .Field("CheckImage", &mgInvenSlot::CheckImage)
        .Handler("OnClickSendMergeSlot", &mgInvenSlot::OnClickSendMergeSlot)
        .Handler("OnClickItemInfo", &mgInvenSlot::OnClickItemInfo);
}

void mgInvenSlot::Set(uiMergeInventory* popup, int no) {
    m_uiMergeInventory = Ref<uiMergeInventory>(popup);
    m_nNo = no;
    IconGroup->SetActive(false);
}

void mgInvenSlot::SetSprite(const CInvenSort* entry) {
    m_bHasEntry = entry != nullptr;
    IconGroup->SetActive(m_bHasEntry);
    if (!entry) return;
    m_entry = *entry;
    IconImage->SetSprite(Main::GetSprite(entry->Item));
    LvText->SetText(nvLangMng::LevelText(entry->Level));
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(entry->Name);
    MaxLvImage->SetActive(book && entry->Level >= book->xMaxLv.AsInt());
    CheckImage->SetActive(book && book->Category == "item" && entry->QuestItem == 1);
}

void mgInvenSlot::OnClickSendMergeSlot() {
    GameSnd::Play("click");
    if (m_uiMergeInventory) m_uiMergeInventory->SendMergeBoard(*this);
}

void mgInvenSlot::OnClickItemInfo() {
    GameSnd::Play("click");
    if (m_uiMergeInventory) m_uiMergeInventory->ItemInfo(*this);
}
