#include "game/orders/book/mgCollection.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/book/mgAcquireSlot.h"
#include "game/orders/book/mgChestRateInfoSlot.h"
#include "game/orders/book/uiAllCollection.h"
#include "game/orders/book/uiCollection.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/Table.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"

REGISTER_COMPONENT(mgCollection, Component);
REGISTER_COMPONENT(mgAcquireSlot, Component);
REGISTER_COMPONENT(mgChestRateInfoSlot, Component);

namespace {

/// Turns each number of a text that stands outside a tag into a placeholder, "{0}" for the first.
std::string PlaceholdersFor(const std::string& text) {
    std::string result;
    int depth = 0, next = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        if (depth == 0 && c >= '0' && c <= '9') {
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            result += "{" + std::to_string(next++) + "}";
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

}  // namespace

// ---- A level of a chain

void mgCollection::Describe(Schema<mgCollection>& schema) {
    schema.Inline(&mgCollection::m_view)
        .Field("IsEventItem", &mgCollection::IsEventItem)
        .Optional("Sale2Group", &mgCollection::Sale2Group)
        .Optional("Sale2TagText", &mgCollection::Sale2TagText)
        .Optional("Sale2DiamondText", &mgCollection::Sale2DiamondText)
        .Optional("NumBadge", &mgCollection::NumBadge)
        .Optional("NumBadgeText", &mgCollection::NumBadgeText)
        .Handler("OnClickReward", &mgCollection::OnClickReward)
        .Handler("OnClickBuyItem", &mgCollection::OnClickBuyItem)
        .Handler("OnClickOpenCollection", &mgCollection::OnClickOpenCollection);
}

bool mgCollection::Set(const std::string& tab, const std::string& chain, int level, SpritePtr picture, bool current,
                       Discovery discovery, bool arrow, bool limitedSale) {
    m_nNo = level;
    m_sName = chain;
    m_sTab = tab;
    m_sID = PieceId(chain, level);
    if (picture) SetSprite(std::move(picture));
    m_view.Show(level, discovery, arrow);
    SetFocus(current);
    m_view.SaleTag->SetActive(false);
    if (Sale2Group) Sale2Group->SetActive(false);
    if (limitedSale) RefreshLimitedSale();
    NumBadge_Refresh();
    if (!IsEventItem)
        if (const Ref<Button> button = GetComponent<Button>()) button->SetEnabled(false);
    return m_view.SaleTag->ActiveSelf();
}

void mgCollection::SetSprite(SpritePtr picture) {
    m_view.ItemImage->SetSprite(std::move(picture));
}

void mgCollection::ShowArrow(bool arrow) const {
    m_view.ArrowImage->SetActive(arrow);
}

void mgCollection::SetFocus(bool focus) {
    m_view.CurrentImage->SetActive(focus);
}

void mgCollection::RefreshLimitedSale() {
    const CLimitedSaleItem* sale = m_view.ShowSaleTag(m_sID);
    if (!Sale2Group) return;
    if (m_sSale2Fmt.empty()) m_sSale2Fmt = PlaceholdersFor(Sale2TagText->Text());
    Sale2Group->SetActive(sale && sale->SaleRate > 0);
    if (!sale || sale->SaleRate <= 0) return;
    Sale2TagText->SetText(Format(m_sSale2Fmt, sale->SaleRate));
    Sale2DiamondText->SetText(nvInteger::ToComma(sale->GetSalePrice()));
}

void mgCollection::NumBadge_Refresh() {
    if (!NumBadge) return;
    const Ref<uiMerge> board = Main::MergeUI();
    const int count = board ? board->GetCountBoardItem(m_sID) : 0;
    NumBadge->SetActive(count > 0);
    if (count > 0) NumBadgeText->SetText(std::to_string(count));
}

void mgCollection::OnClickReward() {
    GameSnd::Play("click");
    m_view.RewardButton->SetActive(false);
    if (!Player::inst()->CheckMergeRewardFlag(m_sName, m_nNo)) {
        Main::SendLog("$도감리워드", Format("{0}_{1}", m_sName, m_nNo));
        return;
    }
    if (const Ref<uiAllCollection> book = Main::AllCollectionUI()) book->CheckNewRewardTab(m_sTab);
    Main::RewardCollectionDiamond(GetNode()->Position(), Main::Num1());
    Player::inst()->OnChangeRewardItem.Raise();
    RefreshLimitedSale();
}

void mgCollection::OnClickBuyItem() {
    const CLimitedSaleItem* sale = GameDataManager::inst()->ShopLimitedSaleManager->GetLimitedSale(m_sID);
    if (!sale || !sale->IsSale()) return m_view.SaleTag->SetActive(false);
    BookCell::Buy(this, m_sID, [this] {
        Main::CollectionBuyitem(m_view.ItemImage->Position(), m_sID);
        RefreshLimitedSale();
    });
}

void mgCollection::OnClickOpenCollection() {
    if (!IsEventItem) return;
    Main::OpenCollection(m_sID, true);
}

// ---- Where a piece comes from

void mgAcquireSlot::Describe(Schema<mgAcquireSlot>& schema) {
    schema.Field("IconImage", &mgAcquireSlot::IconImage)
        .Field("BlankImage", &mgAcquireSlot::BlankImage)
        .Field("InvenImage", &mgAcquireSlot::InvenImage)
        .Handler("OnClickOpenCollection", &mgAcquireSlot::OnClickOpenCollection);
}

void mgAcquireSlot::Set(const std::string& id) {
    SetActive(true);
    m_bInven = id.starts_with('@');
    InvenImage->SetActive(m_bInven);
    const std::string piece = m_bInven ? id.substr(1) : id;
    const SpritePtr picture = Main::GetSprite(piece);
    const bool blank = !picture || Strings::Contains(picture->name, "icon_no");
    IconImage->SetActive(!blank);
    BlankImage->SetActive(blank);
    if (!blank) IconImage->SetSprite(picture);
}

void mgAcquireSlot::OnClickOpenCollection() {
    if (m_bInven && Main::IsUIVisible("Merge")) {
        if (const Ref<uiCollection> book = Main::CollectionUI()) book->Close(false);
        return Main::MergeUI()->OnClickMergeInventory();
    }
    if (!IconImage->ActiveSelf() || !IconImage->GetSprite()) return;
    Main::OpenCollection(IconImage->GetSprite()->name, true);
}

// ---- What a chest holds

void mgChestRateInfoSlot::Describe(Schema<mgChestRateInfoSlot>& schema) {
    schema.Field("IconImage", &mgChestRateInfoSlot::IconImage)
        .Field("InfoImage", &mgChestRateInfoSlot::InfoImage)
        .Field("MaxImage", &mgChestRateInfoSlot::MaxImage)
        .Field("NumBox", &mgChestRateInfoSlot::NumBox)
        .Field("NameText", &mgChestRateInfoSlot::NameText)
        .Field("RateText", &mgChestRateInfoSlot::RateText)
        .Field("LvText", &mgChestRateInfoSlot::LvText)
        .Field("NumText", &mgChestRateInfoSlot::NumText)
        .Handler("OnClickOpenCollection", &mgChestRateInfoSlot::OnClickOpenCollection);
}

std::string mgChestRateInfoSlot::Set(const std::string& id, const std::string& rate, int count) {
    m_sID = id;
    SetActive(true);
    const std::string chain = ChainOf(id);
    const int level = LevelOf(id);
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(chain);
    const bool inBook = book && book->IsBook;
    InfoImage->SetActive(inBook);
    MaxImage->SetActive(inBook && level >= book->xMaxLv.AsInt());
    const std::string name = Main::GetItemName(id);
    NameText->SetText(name);
    if (const SpritePtr picture = Main::GetSprite(id)) IconImage->SetSprite(picture);
    LvText->SetActive(inBook);
    LvText->SetText(nvLangMng::LevelText(level));
    RateText->SetText(rate);
    NumBox->SetActive(count > 1);
    NumText->SetText(nvInteger::ToComma(count));
    if (!book) return {};
    return (inBook ? Format(nvLangMng::GetText("TEXT_ASIDE"), name, nvLangMng::LevelText(level)) : name) + " " + rate;
}

void mgChestRateInfoSlot::OnClickOpenCollection() {
    if (InfoImage->ActiveSelf()) Main::OpenCollection(m_sID, true);
}
