#include "game/shops/packages/uiPackageShop.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(prefabPackageShopItem, Component);
REGISTER_COMPONENT(uiPackageShop, GamePopup);

namespace {

constexpr float kAfterPurchase = 3;

std::optional<Color> ColourOf(std::string_view hex) {
    const std::string digits = Strings::Trim(hex, " #");
    if (digits.size() != 6 || !std::ranges::all_of(digits, [](char c) { return std::isxdigit(c); })) return {};
    return Color::Hex(static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
}

}  // namespace

// ---- An item

void prefabPackageShopItem::Describe(Schema<prefabPackageShopItem>& schema) {
    schema.Field("ItemImage", &prefabPackageShopItem::ItemImage)
        .Field("NumText", &prefabPackageShopItem::NumText)
        .Optional("DetailInfo", &prefabPackageShopItem::DetailInfo)
        .Handler("OnClickOpenCollection", &prefabPackageShopItem::OnClickOpenCollection);
}

void prefabPackageShopItem::Set(const nvItemPtr& item) {
    SetActive(true);
    m_item = item;
    const std::string id = item->xID.AsString();
    const auto center = nvUIEventCenter::inst();
    ItemImage->SetSprite(center ? center->GetSprite(id) : Main::GetSprite(id));
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(item->xNum.AsString());
    if (DetailInfo) DetailInfo->SetActive(Main::IsBookItem(id) || nvUIEventCenter::IsCardPackInfo(id));
}

void prefabPackageShopItem::OnClickOpenCollection() {
    if (!m_item || !DetailInfo || !DetailInfo->ActiveSelf()) return;
    GameSnd::Play("click");
    if (const auto center = nvUIEventCenter::inst()) center->OpenItemInfo(m_item->xID.AsString());
}

// ---- The popup

void uiPackageShop::Describe(Schema<uiPackageShop>& schema) {
    schema.Field("TitleText", &uiPackageShop::TitleText)
        .Field("LimitedSaleText", &uiPackageShop::LimitedSaleText)
        .Field("DisableImage", &uiPackageShop::DisableImage)
        .Optional("BackGroundColor", &uiPackageShop::BackGroundColor)
        .Optional("GroupList", &uiPackageShop::GroupList)
        .Field("ItemList", &uiPackageShop::ItemList)
        .Optional("ItemPrefab", &uiPackageShop::ItemPrefab)
        .Field("BuyText", &uiPackageShop::BuyText)
        .Optional("SaleTagText", &uiPackageShop::SaleTagText)
        .Field("Timer", &uiPackageShop::Timer)
        .Field("Money", &uiPackageShop::Money)
        .Handler("OnClickBuyPackage", &uiPackageShop::OnClickBuyPackage);
}

void uiPackageShop::Open(const std::string& packageId) {
    if (isVisible()) return;
    m_cPackageShop = GameDataManager::inst()->PackageShopList->GetPackage(packageId);
    if (!m_cPackageShop || !isBuyItem()) return;

    m_cItems.Set<prefabPackageShopItem>(
        m_cPackageShop->xItems, ItemList, [](prefabPackageShopItem& row, const nvItemPtr& item) { row.Set(item); },
        ItemPrefab, false);
    show();
    if (GroupList) nvTransform::AllHideChildsIndexOf(GroupList, packageId + "_");
    TitleText->SetText(nvLangMng::GetText("PACKAGE_" + packageId));
    paintColours();
    Timer->SetTimer(Player::inst()->xPackShop_edate.AsLong());
    m_cItems.Rebuild();
    checkBuyNum();
    BuyText->SetText(Main::IAPGetPrice(m_cPackageShop->xInApp.AsString()));
    if (SaleTagText) SaleTagText->SetText(nvInteger::ToShare(m_cPackageShop->Bonus));
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiPackageShop::OnIAPPurchase);
}

void uiPackageShop::paintColours() {
    const std::vector<std::string> background = Strings::Split(m_cPackageShop->BGColor, ':');
    if (BackGroundColor && !background.empty()) {
        const std::optional<Color> first = ColourOf(background[0]);
        const std::optional<Color> second = background.size() > 1 ? ColourOf(background[1]) : first;
        if (first && second) BackGroundColor->SetColors(*first, *second);
    }
    const std::vector<std::string> title = Strings::Split(m_cPackageShop->TitleColor, ':');
    const auto gradient = TitleText->GetComponent<GradientEffect>();
    if (gradient && title.size() >= 2) {
        const std::optional<Color> top = ColourOf(title[0]), bottom = ColourOf(title[1]);
        if (top && bottom) gradient->SetColors(*top, *bottom);
    }
}

void uiPackageShop::OnEnable() {
    m_cItems.Refilter();
}

int uiPackageShop::getBuyNum() const {
    return Player::inst()->xPackShop_buyNum.AsInt();
}

bool uiPackageShop::isBuyItem() const {
    return m_cPackageShop && getBuyNum() < m_cPackageShop->xBuyNum.AsInt();
}

void uiPackageShop::checkBuyNum() {
    const int max = m_cPackageShop->xBuyNum.AsInt();
    LimitedSaleText->SetText(Format(nvLangMng::GetText("TEXT_LABELLED"), nvLangMng::GetText("SHOP_LIMITED_SALE"),
                                    Format("{0}/{1}", max - getBuyNum(), max)));
    setEnableButton(isBuyItem());
}

void uiPackageShop::setEnableButton(bool enabled) {
    DisableImage->SetActive(!enabled);
}

void uiPackageShop::OnClickBuyPackage() {
    GameSnd::Play("click");
    if (m_bStartPurchase || !Main::CheckIAP()) return;
    if (!isBuyItem()) return setEnableButton(false);
    setEnableButton(false);
    Main::StartLoading();
    m_bStartPurchase = true;
    Player::DB2->SetString("PShop_payId", m_cPackageShop->xPackageID.AsString());
    nvIAPMng::inst()->Purchase(m_cPackageShop->xInApp.AsString());
}

void uiPackageShop::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase) return;
    if (result == "OK" && productId != m_cPackageShop->xInApp.AsString()) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result == "OK") return BuyPackageOk(productId);
    setEnableButton(true);
}

void uiPackageShop::BuyPackageOk(const std::string& productId) {
    const auto& rows = ItemList->Children();
    for (int i = 0; i < m_cItems.Count(); ++i) {
        const Node* from = i < static_cast<int>(rows.size()) ? rows[i] : ItemList.Get();
        Money->Add(m_cItems[i], from->Position());
    }
    CardAlbumCalls::RecordPackGains(m_cItems.Items, "iap");
    Player& player = *Player::inst();
    player.xPackShop_buyNum.SetInt(getBuyNum() + Main::Num1());
    Player::DB2->SetString("PShop_payId", "");
    // Saves what was granted with the delivery, in one write.
    player.InAppBuy_Pop(productId);

    if (isBuyItem()) return Invoke(kAfterPurchase, [this] { checkBuyNum(); });
    if (Main::IsLobby()) Main::LobbyUI()->OnEndTimerPackShop();
    Invoke(kAfterPurchase, [this] { Close(); });
}

void uiPackageShop::Close() {
    if (!isVisible()) return;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    CancelInvoke();
    if (std::exchange(m_bStartPurchase, false)) Main::StopLoading();
    GamePopup::Close();
}
