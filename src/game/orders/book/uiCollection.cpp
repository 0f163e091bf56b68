#include "game/orders/book/uiCollection.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/book/mgAcquireSlot.h"
#include "game/orders/book/mgChestRateInfoSlot.h"
#include "game/orders/book/mgCollection.h"
#include "game/orders/book/uiAllCollection2.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(uiCollection, GamePopup);

namespace {

/// A producer's first chain gives way to the backpack before its own pieces can be made.
struct Maker {
    std::string category, chain;
};

Maker MakerFor(const CBook& book, const std::string& chain, int level) {
    Maker maker{book.Category, book.MakeGetList.empty() ? std::string() : book.MakeGetList.front()};
    if (level < book.xMakeLv.AsInt() && (chain == "camera" || chain == "wool")) maker = {"item", "backpack"};
    return maker;
}

std::string Percent(float share) {
    return nvInteger::ToPercent(ToText(share, share < 0.01f ? "0.####" : "0.##"));
}

/// The cell at that place under `parent`, copied from `prefab` when there are too few.
template <class T>
Ref<T> CellAt(Node* parent, Node* prefab, int index) {
    while (parent->ChildCount() <= index) prefab->Clone(parent);
    return parent->Child(index)->GetComponent<T>();
}

}  // namespace

void uiCollection::Describe(Schema<uiCollection>& schema) {
    schema.Field("ItemGroup", &uiCollection::ItemGroup)
        .Field("CollectionList", &uiCollection::CollectionList)
        .Field("prefabCollection", &uiCollection::prefabCollection)
        .Field("BottomInfo", &uiCollection::BottomInfo)
        .Field("AcquireSlotGroup", &uiCollection::AcquireSlotGroup)
        .Field("prefabAcquireSlot", &uiCollection::prefabAcquireSlot)
        .Field("MakeItemListLayout", &uiCollection::MakeItemListLayout)
        .Field("ChestRateInfoGroup", &uiCollection::ChestRateInfoGroup)
        .Field("ChestRateInfoList", &uiCollection::ChestRateInfoList)
        .Field("HelpGroup", &uiCollection::HelpGroup)
        .Field("ShopButton", &uiCollection::ShopButton)
        .Field("SeasonButton", &uiCollection::SeasonButton)
        .Field("WithoutEnergy", &uiCollection::WithoutEnergy)
        .Field("TitleText", &uiCollection::TitleText)
        .Field("BottomTitleText", &uiCollection::BottomTitleText)
        .Optional("NoMakerText", &uiCollection::NoMakerText)
        .Optional("OkButton", &uiCollection::OkButton)
        .Field("ChestRateInfoText", &uiCollection::ChestRateInfoText)
        .Field("Money", &uiCollection::Money)
        .Handler("OnClickDiamondShop", &uiCollection::OnClickDiamondShop)
        .Handler("OnClickUpgradePkg", &uiCollection::OnClickUpgradePkg)
        .Handler("CheckTutorialCollection", &uiCollection::CheckTutorialCollection);
}

void uiCollection::Open(const std::string& itemId) {
    if (itemId.empty() || !Strings::Contains(itemId, '_')) return;
    const std::string id = Strings::Replace(itemId, "_open", "");
    if (id == m_sID) return;
    Main::HideTutorial();
    if (isVisible()) {
        m_stackItem.push_back(m_sID);
    } else {
        show();
        Breadcrumb("Open");
        if (Main::IsUIVisible("Book2")) Main::AllCollection2UI()->Money->SetActive(false);
        Player::inst()->OnChangeLimitedSale.Subscribe(this, &uiCollection::OnRefreshLimitedSale);
        Main::ShowBanner();
    }
    openCollection(id);
}

void uiCollection::Close(bool bStack) {
    if (!isVisible()) return;
    if (bStack && !m_stackItem.empty()) {
        GameSnd::Play("click");
        const std::string back = m_stackItem.back();
        m_stackItem.pop_back();
        return openCollection(back);
    }
    m_stackItem.clear();
    GamePopup::Close();
    if (const Ref<uiAllCollection2> book = Main::AllCollection2UI()) book->Money->SetActive(true);
    const Ref<uiMerge> board = Main::MergeUI();
    if (board) board->RefreshSelectItem();
    Main::HideBanner();
    MakerHighlight_SelectedItem();
    Player::inst()->OnChangeLimitedSale.Unsubscribe(this);
    if (m_sID.starts_with("cauldron")) Main::OpenPackageCauldron(false);
    if (const Ref<uiAllCollection2> book = Main::AllCollection2UI()) book->RefreshItems();
    m_sID.clear();
}

void uiCollection::OnClose() {
    GameSnd::Play("click");
    Close(true);
}

std::string uiCollection::GetHelpList() const {
    std::string list = ",";
    for (const Node* entry : HelpGroup->Children()) {
        const std::string& name = entry->Name();
        list += Strings::Trim(name.substr(0, name.find('-'))) + ",";
    }
    return list;
}

void uiCollection::openCollection(const std::string& id) {
    const std::vector<std::string> parts = Strings::Split(id, '_');
    if (parts.size() < 2) return;
    nvTransform::AllHideChilds(CollectionList);
    const Ref<Player> player = Player::inst();
    ShopButton->SetActive(player->GetLevel() >= 3 && !Main::IsUIVisible("DiamondShop"));
    m_sName = parts[0];
    m_nLevel = Strings::ToInt(parts[1]);
    m_sID = Strings::Replace(id, "_open", "");
    ShowHelp();
    const Ref<uiMerge> board = Main::MergeUI();
    WithoutEnergy->SetActive(board && board->IsMakeWithoutEnergy(m_sName));
    player->CheckMergeFindFlag(m_sName, m_nLevel);
    ShowLevels();
    ShowTitle();
    refreshAcquireSlot();
    refreshChestBoxRateSlot();
    FitWindow();
}

void uiCollection::ShowHelp() {
    HelpGroup->SetActive(true);
    ChestRateInfoGroup->SetActive(false);
    bool shown = false;
    for (Node* entry : HelpGroup->Children()) {
        const bool mine = !m_sName.starts_with("chest") && entry->Name().starts_with(m_sName + " ");
        entry->SetActive(mine);
        shown |= mine;
    }
    if (shown) Player::inst()->HelpItem_setRead(m_sName);
}

void uiCollection::ShowLevels() {
    const Ref<Player> player = Player::inst();
    const Ref<uiMerge> board = Main::MergeUI();
    const uint32_t find = player->GetMergeFlag("find", m_sName), make = player->GetMergeFlag("make", m_sName);
    uint32_t reward = player->GetMergeFlag("reward", m_sName);
    // Before the book has been shown to a new player, nothing in it asks to be collected.
    if (!Main::IsClearTutorialMask(TutorialMask::Collection) && player->GetLevel() <= 0) reward = ~0u;
    const int maxLevel = board ? board->GetMaxLevel(m_sName) : 0;
    if (maxLevel < 1) return ShopButton->SetActive(false);

    const auto bit = [](uint32_t word, int level) { return level < 32 && (word & (1u << level)) != 0; };
    bool anySale = false;
    for (int level = 1; level <= maxLevel; ++level) {
        const SpritePtr picture = board->GetSprite(PieceId(m_sName, level), true);
        if (!picture) continue;
        const Ref<mgCollection> cell = CellAt<mgCollection>(CollectionList, prefabCollection, level - 1);
        cell->SetActive(true);
        Discovery known;
        known.found = bit(find, level);
        known.rewarded = bit(reward, level);
        known.made = known.rewarded || bit(make, level);
        anySale |= cell->Set({}, m_sName, level, picture, level == m_nLevel, known, false, true);
    }
    if (!anySale) ShopButton->SetActive(false);
}

void uiCollection::ShowTitle() {
    std::string title = nvLangMng::GetText("BOOK_" + m_sName);
    const std::string own = nvLangMng::GetText(m_sID);
    if (!own.empty() && own != title) title = Format(nvLangMng::GetText("TEXT_ASIDE"), title, own);
    TitleText->SetText(title);
    nvLangMng::UpdateText(CollectionList);
}

std::string uiCollection::MakerOf(const CBook& book) const {
    return MakerFor(book, m_sName, m_nLevel).chain;
}

std::vector<std::string> uiCollection::Products(const CBook& book) const {
    const Maker maker = MakerFor(book, m_sName, m_nLevel);
    std::vector<std::string> list;
    if (maker.category == "item") {
        if (const Ref<uiMerge> board = Main::MergeUI()) board->GetMakeItemList(maker.chain, list);
        if (list.empty()) list.push_back("icon_no");
        std::ranges::sort(list, [](const std::string& a, const std::string& b) {
            const bool held = a.starts_with('@'), otherHeld = b.starts_with('@');
            return held != otherHeld ? otherHeld : a < b;
        });
        list.erase(std::unique(list.begin(), list.end()), list.end());
        BottomTitleText->SetTextKey("BOOK_GET_ITEM");
    } else if (maker.category == "make") {
        CMakeLevelManager& levels = *GameDataManager::inst()->MakeLevelManager;
        const CMakeLevel* own = levels.GetMakeLevel(m_sID);
        if (own && !own->Items.empty()) {
            list = own->Items;
        } else if (const CMakeLevel* byLevel = levels.GetMakeLevel(std::to_string(m_nLevel))) {
            for (const std::string& chain : book.MakeGetList)
                for (const std::string& level : byLevel->Items) list.push_back(PieceId(chain, Strings::ToInt(level)));
        }
        BottomTitleText->SetTextKey("BOOK_MAKE_ITEM");
    }
    return list;
}

void uiCollection::refreshAcquireSlot() {
    BottomInfo->SetActive(false);
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(m_sName);
    if (!book) return;
    SeasonButton->SetActive(book->xIsSeason.AsInt() != 0);
    if (Player::inst()->GetLevel() >= 10 && book->Category == "make") {
        HelpGroup->SetActive(true);
        for (Node* entry : HelpGroup->Children()) entry->SetActive(entry->Name().starts_with("upgrade_pkg"));
    }
    if (book->MakeGetList.empty()) return;
    const std::vector<std::string> list = Products(*book);
    if (list.empty()) return;
    BottomInfo->SetActive(true);
    nvTransform::AllHideChilds(AcquireSlotGroup);
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        CellAt<mgAcquireSlot>(AcquireSlotGroup, prefabAcquireSlot, i)->Set(list[i]);
    const int count = static_cast<int>(list.size());
    if (NoMakerText) ShowNoMaker(*book, list);
    MakeItemListLayout->SetSpacing({count < 7 ? 10.f : 70.f - 10.f * count, MakeItemListLayout->Spacing().y});
}

/// With no producer on the board, a blank cell alone would say nothing: name the producer and its first making level,
/// and show it.
void uiCollection::ShowNoMaker(const CBook& book, const std::vector<std::string>& list) {
    const bool none = list.size() == 1 && list.front() == "icon_no";
    NoMakerText->SetActive(none);
    if (!none) return;
    const std::string maker = MakerOf(book);
    const CBook* makerBook = GameDataManager::inst()->BookManager->GetBook(maker);
    const int from = makerBook ? std::max(makerBook->xMakeLv.AsInt(), 1) : 1;
    NoMakerText->SetText(Format(nvLangMng::GetText("BOOK_GET_NONE"), nvLangMng::GetText("BOOK_" + maker), from));
    // The cell shows that producer, as it is at that level, rather than a blank.
    const std::string first = fmt::format("{}_{:02}", maker, from);
    if (Main::GetSprite(first)) CellAt<mgAcquireSlot>(AcquireSlotGroup, prefabAcquireSlot, 0)->Set(first);
}

void uiCollection::refreshChestBoxRateSlot() {
    const Ref<uiMerge> board = Main::MergeUI();
    const CChestItem* chest = board ? board->GetChestItem(m_sID) : nullptr;
    if (!chest) return;
    nvTransform::AllHideChilds(ChestRateInfoList);
    Node* prefab = ChestRateInfoList->Child(0);
    int next = 0;
    for (const nvItemPtr& item : chest->xItems)
        CellAt<mgChestRateInfoSlot>(ChestRateInfoList, prefab, next++)
            ->Set(item->ToString(), nvLangMng::GetText("BOOK_RATE_BONUS"), item->xNum.AsInt());

    const int rateLevel = chest->xLinkRateLv.AsInt() >= 1 ? chest->xLinkRateLv.AsInt() : m_nLevel;
    const auto rates = nvRivetMng::inst()->GetRateList(chest->GetLinkRate(), rateLevel);
    ChestRateInfoGroup->SetActive(true);
    if (rates.empty()) return ChestRateInfoText->SetText("");

    int sum = 0;
    for (const auto& rate : rates) sum += std::max(rate->nPercent, 0);
    std::vector<std::string> lines;
    for (const auto& rate : rates) {
        const int relottery = rate->GetReLotteryLv(0);
        const std::string id = relottery > 0 ? Format("{0}_{1}", rate->sItem, relottery) : rate->sItem;
        const float share = sum > 0 ? static_cast<float>(std::max(rate->nPercent, 0)) / sum * 100 : 0;
        const std::string line =
            CellAt<mgChestRateInfoSlot>(ChestRateInfoList, prefab, next++)->Set(id, Percent(share), rate->nNum);
        if (!line.empty()) lines.push_back(line);
    }
    std::string head = chest->IsInstantDraw() ? nvLangMng::GetText("BOOK_RATE_INSTANT") : "";
    if (head.empty())
        head = Format(nvLangMng::GetText("BOOK_RATE_HELP"), chest->IsInstantDraw() ? 1 : chest->xNum.AsInt());
    ChestRateInfoText->SetText("- " + head +
                               (chest->xItems.empty() ? "" : " + " + nvLangMng::GetText("BOOK_RATE_BONUS")) + "\n" +
                               Strings::Join(", ", lines));
}

void uiCollection::FitWindow() {
    constexpr float kTallest = 860;
    // The row of chips goes when none of them shows, so that no bare band lies under the title.
    if (Node* chips = ShopButton->Parent())
        chips->SetActive(ShopButton->ActiveSelf() || SeasonButton->ActiveSelf() || WithoutEnergy->ActiveSelf());
    // A chain with nothing to tap in it gets an OK button, the window's one action; the list gives up its room.
    bool helpButton = false;
    for (Node* entry : HelpGroup->Children())
        helpButton = helpButton || (entry->ActiveSelf() && entry->Name().starts_with("upgrade_pkg"));
    const bool bare = !ShopButton->ActiveSelf() && !BottomInfo->ActiveSelf() && !ChestRateInfoGroup->ActiveSelf() &&
                      !(HelpGroup->ActiveSelf() && helpButton);
    SetActiveIfAny(OkButton, bare);
    const float tallest = kTallest - (bare && OkButton ? OkButton->Size().y + 14 : 0);
    Node& view = *ItemGroup->GetNode();
    Layout::Rebuild(view);
    if (Node* panel = view.Parent(); panel && ItemGroup->Content()) {
        const float height = std::min(ItemGroup->Content()->Size().y + 24, tallest);
        panel->SetSize({panel->Size().x, height});
        Layout::Rebuild(view);
    }
    ItemGroup->SetVerticalNormalizedPosition(1);
    ShowArrows();
}

void uiCollection::ShowArrows() {
    // The levels stand in as many columns as the window's width holds: a level points into the next while that
    // stands beside it, and the last of a line points at nothing.
    const bool arrows = BookCell::HasArrows(m_sName);
    std::vector<Node*> levels;
    for (Node* child : CollectionList->Children())
        if (child->ActiveSelf() && child->GetComponent<mgCollection>()) levels.push_back(child);
    for (size_t i = 0; i < levels.size(); ++i) {
        const bool beside = i + 1 < levels.size() && levels[i + 1]->LocalPosition().y == levels[i]->LocalPosition().y;
        levels[i]->GetComponent<mgCollection>()->ShowArrow(arrows && beside);
    }
}

void uiCollection::MakerHighlight_SelectedItem() {
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(m_sName);
    const Ref<uiMerge> board = Main::MergeUI();
    if (!book || !board) return;
    const Maker maker = MakerFor(*book, m_sName, m_nLevel);
    if (maker.category == "item" && !maker.chain.empty()) board->MakerHighlight_Effect(maker.chain);
}

void uiCollection::OnRefreshLimitedSale() {
    const auto cells = CollectionList->GetComponentsInChildren<mgCollection>();
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) (*cell)->RefreshLimitedSale();
}

void uiCollection::CheckTutorialCollection() {
    if (Main::IsClearTutorialMask(TutorialMask::Collection) || !Main::IsClearTutorialMask(TutorialMask::Play)) return;
    if (Player::inst()->GetLevel() > 0 || Main::StartStory("tutorial_collection"))
        Main::SetClearTutorialMask(TutorialMask::Collection);
}

void uiCollection::OnClickDiamondShop() {
    GameSnd::Play("click");
    Close(false);
    Main::OpenLimitedSaleShop();
}

void uiCollection::OnClickUpgradePkg() {
    GameSnd::Play("click");
    Close(false);
    Main::OpenPackageEtc("upgrade_pkg");
}
