#include "game/orders/book/uiAllCollection2.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/orders/book/uiCollection.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"

REGISTER_COMPONENT(uiAllCollection2, WholeBook);
REGISTER_COMPONENT(mgBookItem2, nvRecycleCell);

void uiAllCollection2::Describe(Schema<uiAllCollection2>& schema) {
    schema.Field("ColumnNum", &uiAllCollection2::ColumnNum)
        .Optional("PersonHeight", &uiAllCollection2::PersonHeight)
        .Field("ContentList", &uiAllCollection2::ContentList)
        .Field("recycleScrollView", &uiAllCollection2::recycleScrollView);
}

void uiAllCollection2::Open() {
    if (isVisible()) return;
    show();
    Breadcrumb("Open");
    Player::inst()->OnChangeLimitedSale.Subscribe(this, &uiAllCollection2::OnRefreshLimitedSale);
    RefreshProgress();
    GameSnd::Play("click");
    if (m_sOldTab != m_sTab || !m_cBookTab) return SelectTab(m_sTab);
    // The tab holds the cells that it showed when it was last filled, ahead or at an earlier opening: they show what
    // was found or taken since, where they stand.
    m_cBookTab->checkReward();
    recycleScrollView->scrollRect->StopMovement();
    recycleScrollView->Refresh();
    if (!CheckRewardSnap(0)) recycleScrollView->SetAnchoredPosition(m_cBookTab->m_vec2AnchoredPosition);
}

void uiAllCollection2::RefreshAhead() {
    if (isVisible()) return;
    RefreshProgressAhead();
    if (m_sOldTab != m_sTab || !m_cBookTab) return SelectTab(m_sTab);
    m_cBookTab->checkReward();
    recycleScrollView->UpdateVisible();
}

void uiAllCollection2::Close() {
    if (!isVisible()) return;
    SavePosition();
    Player::inst()->OnChangeLimitedSale.Unsubscribe(this);
    WholeBook::Close();
}

void uiAllCollection2::SelectTab(const std::string& tab) {
    if (tab == m_sOldTab) return;
    if (m_cBookTab) SavePosition();
    WholeBook::SelectTab(tab);
    m_sTab = m_sOldTab = tab;
    m_cBookTab = &getTab(tab);
    recycleScrollView->Initialize();
    recycleScrollView->Clear();
    for (const CBookItem2& item : m_cBookTab->m_listBookItem)
        recycleScrollView->Add({item.Size.x, item.Size.y, item.Index});
    recycleScrollView->Refresh();
    if (!CheckRewardSnap(0)) recycleScrollView->SetAnchoredPosition(m_cBookTab->m_vec2AnchoredPosition);
}

bool uiAllCollection2::CheckRewardSnap(int index) {
    if (!m_cBookTab) return false;
    if (index > 0) m_cBookTab->m_listRewardCache.erase(index);
    const bool waiting = !m_cBookTab->m_listRewardCache.empty();
    ShowRewardMark(m_sTab, waiting);
    if (!waiting) return false;
    for (const Ref<mgBookItem2>& cell : ContentList->GetComponentsInChildren<mgBookItem2>())
        if (cell->IsRewardable()) return true;
    const int first = m_cBookTab->m_listRewardCache.begin()->first;
    recycleScrollView->Snap(std::max(first - ColumnNum, 0), kSnapSeconds);
    return true;
}

CBookItem2* uiAllCollection2::GetBookItem(int index) const {
    if (!m_cBookTab || index < 0 || index >= std::ssize(m_cBookTab->m_listBookItem)) return nullptr;
    return &m_cBookTab->m_listBookItem[index];
}

void uiAllCollection2::RefreshItems() {
    if (!m_cBookTab || !ActiveInHierarchy()) return;
    m_cBookTab->checkReward();
    for (const Ref<mgBookItem2>& cell : ContentList->GetComponentsInChildren<mgBookItem2>()) cell->OnUpdate();
    ShowRewardMark(m_sTab, !m_cBookTab->m_listRewardCache.empty());
}

Label* uiAllCollection2::TitleTemplate() const {
    const Ref<mgBookItem2> cell = recycleScrollView->cellPrefab.As<mgBookItem2>();
    return cell ? cell->Title() : nullptr;
}

CBookTab& uiAllCollection2::getTab(const std::string& tab) {
    if (const auto known = m_dicBookTab.find(tab); known != m_dicBookTab.end()) {
        known->second.checkReward();
        return known->second;
    }
    recycleScrollView->Initialize();
    const Node* cell = recycleScrollView->cellPrefab->GetNode();
    const bool people = tab == "guest";
    const Vec2 size = people && PersonHeight > 0 ? Vec2{cell->Size().x, PersonHeight} : cell->Size();
    const CBookTab::Metrics metrics{.columns = ColumnNum,
                                    .cell = size,
                                    .spacing = recycleScrollView->spacing.x,
                                    .contentWidth = ContentList->Size().x};
    CBookTab& layout = m_dicBookTab[tab];
    CBookManager& books = *GameDataManager::inst()->BookManager;
    for (const std::string& chain : ChainsOf(tab))
        layout.AddChain(chain, books.GetBook(chain)->xMaxLv.AsInt(), !people, metrics);
    layout.checkReward();
    return layout;
}

void uiAllCollection2::SavePosition() {
    if (m_cBookTab) m_cBookTab->m_vec2AnchoredPosition = ContentList->AnchoredPosition();
}

void uiAllCollection2::OnToggleSelectTab() {
    WholeBook::OnToggleSelectTab();
}

void uiAllCollection2::OnRefreshLimitedSale() {
    if (!isVisible()) return;
    for (const Ref<mgBookItem2>& cell : ContentList->GetComponentsInChildren<mgBookItem2>()) cell->RefreshLimitedSale();
}

// ---- A cell

void mgBookItem2::Describe(Schema<mgBookItem2>& schema) {
    schema.Inline(&mgBookItem2::m_view)
        .Field("ItemGroup", &mgBookItem2::ItemGroup)
        .Field("TitleGroup", &mgBookItem2::TitleGroup)
        .Optional("DetailButton", &mgBookItem2::DetailButton)
        .Field("RewardDiamondPosition", &mgBookItem2::RewardDiamondPosition)
        .Field("ItemNameText", &mgBookItem2::ItemNameText)
        .Optional("PersonNameText", &mgBookItem2::PersonNameText)
        .Handler("OnClickReward", &mgBookItem2::OnClickReward)
        .Handler("OnClickBuyItem", &mgBookItem2::OnClickBuyItem)
        .Handler("OnClickOpenCollection", &mgBookItem2::OnClickOpenCollection);
}

CBookItem2* mgBookItem2::Item() const {
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    if (!book || !CellData()) return nullptr;
    const int* index = std::any_cast<int>(&CellData()->data);
    return index ? book->GetBookItem(*index) : nullptr;
}

void mgBookItem2::OnUpdate() {
    const CBookItem2* item = Item();
    if (!item) return;
    TitleGroup->SetActive(item->Type == CBookItem2::Kind::Title);
    ItemGroup->SetActive(item->Type == CBookItem2::Kind::Level);
    if (item->Type == CBookItem2::Kind::Title) ItemNameText->SetText(BookCell::TitleOf(item->Name));
    if (item->Type == CBookItem2::Kind::Level) {
        // The cell keeps to its line, which is shorter for a level with no number and taller for a person, so that
        // what it shows stays clear of the line below.
        Node& node = *GetNode();
        node.SetSize({node.Size().x, item->Size.y});
        ShowLevel(*item);
    }
    if (item->PosX != 0) {
        CustomX = true;
        GetNode()->SetAnchoredPosition({item->PosX, GetNode()->AnchoredPosition().y});
    }
}

void mgBookItem2::ShowLevel(const CBookItem2& item) {
    ItemGroup->SetEnabled(true);
    const bool person = item.Name == "guest" || item.Name == "manager";
    if (DetailButton) {
        DetailButton->SetActive(person && item.Known.made);
        if (person && item.Known.made) ItemGroup->SetEnabled(false);
    }
    if (PersonNameText) {
        PersonNameText->SetActive(person && item.Known.found);
        if (person && item.Known.found) PersonNameText->SetText(nvLangMng::GetText("CHAR_" + item.Item));
    }
    PlacePicture(person);
    m_view.LevelText->SetActive(item.IsLevel);
    if (const SpritePtr picture = Main::GetSprite(item.Item)) m_view.ItemImage->SetSprite(picture);
    m_view.Show(item.Level, item.Known, item.IsArrow);
    m_view.LevelText->SetActive(item.IsLevel);
    m_view.CurrentImage->SetActive(false);
    RefreshLimitedSale();
}

void mgBookItem2::PlacePicture(bool person) {
    Node& picture = *m_view.ItemImage->GetNode();
    if (!m_picturePos) m_picturePos = picture.AnchoredPosition();
    Vec2 position = *m_picturePos;
    // From the middle of the cell up to the picture's middle, its top standing as far below the cell's top as the
    // rim is wide.
    if (person) position.y = GetNode()->Size().y * 0.5f - kPersonTop - picture.Size().y * 0.5f;
    picture.SetAnchoredPosition(position);
    m_view.BlankImage->SetAnchoredPosition(position);
}

bool mgBookItem2::IsRewardable() const {
    const CBookItem2* item = Item();
    return ActiveInHierarchy() && item && item->Type == CBookItem2::Kind::Level && item->Known.IsRewardWaiting();
}

void mgBookItem2::RefreshLimitedSale() {
    const CBookItem2* item = Item();
    if (!item || item->Type != CBookItem2::Kind::Level) return m_view.SaleTag->SetActive(false);
    if (const CLimitedSaleItem* sale = m_view.ShowSaleTag(item->Item))
        m_view.SaleDiamond->SetText(nvInteger::ToComma(sale->GetSalePrice()));
}

void mgBookItem2::OnClickReward() {
    GameSnd::Play("click");
    CBookItem2* item = Item();
    if (!item) return;
    if (Player::inst()->CheckMergeRewardFlag(item->Name, item->Level))
        Main::RewardCollection2Diamond(RewardDiamondPosition->Position(), Main::Num1());
    item->Known.rewarded = item->Known.made = true;
    m_view.RewardButton->SetActive(false);
    if (const Ref<uiAllCollection2> book = Main::AllCollection2UI()) book->CheckRewardSnap(item->Index);
    Player::inst()->OnChangeRewardItem.Raise();
    RefreshLimitedSale();
}

void mgBookItem2::OnClickBuyItem() {
    const CBookItem2* item = Item();
    if (!item) return;
    const std::string piece = item->Item;
    BookCell::Buy(this, piece, [this, piece] {
        Main::Collection2Buyitem(m_view.ItemImage->Position(), piece);
        RefreshLimitedSale();
    });
}

void mgBookItem2::OnClickOpenCollection() {
    const CBookItem2* item = Item();
    if (item && item->Type == CBookItem2::Kind::Level && item->Known.found) Main::OpenCollection(item->Item, true);
}
