#include "game/shops/uiDiamondShop.h"

#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/shops/diamond/DiamondAdShop.h"
#include "game/shops/diamond/DiamondShop.h"
#include "game/shops/diamond/LimitedSaleCells.h"
#include "game/shops/partners/AlmediaManager.h"
#include "game/shops/partners/OfferWallManager.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"
#include "game/tables/shops/ProductTables.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(uiDiamondShop, GamePopup);

namespace {

constexpr std::string_view kDoubled = "diamond_1p1_";

int Left(std::string_view shopId) {
    return DiamondShop::GetRemainBuyNum(GameDataManager::inst()->ShopItemManager->GetShop(shopId));
}

bool AnyLeft(std::initializer_list<std::string_view> shopIds) {
    return std::ranges::any_of(shopIds, [](std::string_view id) { return Left(id) > 0; });
}

bool Shows(const Ref<Node>& node) {
    return node && node->ActiveSelf();
}

}  // namespace

void uiDiamondShop::Describe(Schema<uiDiamondShop>& schema) {
    schema.Field("ContentGroup", &uiDiamondShop::ContentGroup)
        .Field("DiamondItemList", &uiDiamondShop::DiamondItemList)
        .Field("ScrollRect", &uiDiamondShop::ScrollRect)
        .Field("ShopLimitedItemList", &uiDiamondShop::ShopLimitedItemList)
        .Field("EnergyLimitedItemList", &uiDiamondShop::EnergyLimitedItemList)
        .Field("LimitedSaleGroup1", &uiDiamondShop::LimitedSaleGroup1)
        .Field("LimitedSaleGroup2", &uiDiamondShop::LimitedSaleGroup2)
        .Optional("LimitedSaleGroup3", &uiDiamondShop::LimitedSaleGroup3)
        .Field("LimitedSaleTimer", &uiDiamondShop::LimitedSaleTimer)
        .Field("LimitedSaleRefreshButton", &uiDiamondShop::LimitedSaleRefreshButton)
        .Field("LimitedSaleRefreshDiamond", &uiDiamondShop::LimitedSaleRefreshDiamond)
        .Field("LimitedSaleRefreshLoading", &uiDiamondShop::LimitedSaleRefreshLoading)
        .Optional("DiamondPack", &uiDiamondShop::DiamondPack)
        .Optional("EnergyPack", &uiDiamondShop::EnergyPack)
        .Optional("DiamondPack2", &uiDiamondShop::DiamondPack2)
        .Optional("EnergyPack2", &uiDiamondShop::EnergyPack2)
        .Optional("PackGroup", &uiDiamondShop::PackGroup)
        .Optional("LifePackGroup", &uiDiamondShop::LifePackGroup)
        .Optional("RandomPackGroup", &uiDiamondShop::RandomPackGroup)
        .Optional("NoAdsItem", &uiDiamondShop::NoAdsItem)
        .Optional("StarterItem", &uiDiamondShop::StarterItem)
        .Optional("RestoreButton", &uiDiamondShop::RestoreButton)
        .Optional("TermsOfService", &uiDiamondShop::TermsOfService)
        .Optional("OnePlusOneX2", &uiDiamondShop::OnePlusOneX2)
        .Optional("OnePlusOneTimer", &uiDiamondShop::OnePlusOneTimer)
        .Optional("DiamondAd", &uiDiamondShop::DiamondAd)
        .Optional("OneStoreCoupon", &uiDiamondShop::OneStoreCoupon)
        .Optional("PreRegCoupon", &uiDiamondShop::PreRegCoupon)
        .Optional("EdiyaCoupon", &uiDiamondShop::EdiyaCoupon)
        .Optional("WeenyBeenyCoupon", &uiDiamondShop::WeenyBeenyCoupon)
        .Optional("OfferWallButton", &uiDiamondShop::OfferWallButton)
        .Optional("AlmediaBanner", &uiDiamondShop::AlmediaBanner)
        .Field("Money", &uiDiamondShop::Money)
        .Handler("OnClickRestore", &uiDiamondShop::OnClickRestore)
        .Handler("OnClickRefreshLlimitedSale", &uiDiamondShop::OnClickRefreshLlimitedSale)
        .Handler("OnClickOpenUI", &uiDiamondShop::OnClickOpenUI);
}

MoneyPanel* uiDiamondShop::GetMoney() const {
    return Money.Get();
}

void uiDiamondShop::PrepareAhead() {
    const Ref<uiDiamondShop> shop = Main::GetUI<uiDiamondShop>("DiamondShop");
    if (!shop) return;
    shop->FillSections();
    // Until the shop first opens, what its sections and limited sales show is kept as it stands, hidden: the store's
    // prices, which come a moment after the start, a new day and a new limited sale, each laid out and built again.
    uiDiamondShop* const hidden = shop.Get();
    nvIAPMng::inst()->OnPricesFetched.Subscribe(hidden, [hidden] {
        for (const auto& section : hidden->m_listDiamondItem) section->RefreshPrice();
    });
    Main::OnTimer.Subscribe(hidden, [hidden](const DateTime&) {
        if (nvDateTime::Today() == hidden->m_sFilledDate) return;
        for (auto section = hidden->m_listDiamondItem.rbegin(); section != hidden->m_listDiamondItem.rend(); ++section)
            (*section)->RefreshFill(hidden, true);
        hidden->m_sFilledDate = nvDateTime::Today();
        hidden->ReadyAgain();
    });
    Player::inst()->OnChangeLimitedSale.Subscribe(hidden, [hidden] { hidden->ReadyAgain(); });
}

void uiDiamondShop::ReadyAgain() {
    // Before the first time, the board's routine does it once the board has stood for a while.
    if (isVisible() || !m_bReadiedAhead) return;
    ChooseLimitedSaleCells();
    Main::ReadyScreenAhead(this);
}

void uiDiamondShop::ChooseLimitedSaleCellsAhead() {
    if (isVisible()) return;
    ChooseLimitedSaleCells();
    m_bReadiedAhead = true;
}

void uiDiamondShop::FillSections() {
    const std::vector<Ref<DiamondShop>> sections =
        ContentGroup->GetComponentsInChildren<DiamondShop>(Inactive::Include);
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        (*section)->SetShop(this);
        if (const CShopItem* row = (*section)->Shop()) {
            m_dicShopItem.try_emplace(row->xInApp.AsString(), *section);
            m_dicShopItem.try_emplace(row->xInAppBundle.AsString(), *section);
        }
    }
    m_listDiamondItem = sections;
    m_sFilledDate = nvDateTime::Today();
    m_sFilledLanguage = nvLangMng::inst()->GetCurrentLanguage();
}

void uiDiamondShop::onCreate() {
    if (m_listDiamondItem.empty()) {
        FillSections();
    } else {
        // Filled as the game started: each section is filled again where what it shows has changed since, as a fill
        // now would show it.
        nvIAPMng::inst()->OnPricesFetched.Unsubscribe(this);
        Main::OnTimer.Unsubscribe(this);
        Player::inst()->OnChangeLimitedSale.Unsubscribe(this);
        const bool all =
            nvDateTime::Today() != m_sFilledDate || nvLangMng::inst()->GetCurrentLanguage() != m_sFilledLanguage;
        for (auto section = m_listDiamondItem.rbegin(); section != m_listDiamondItem.rend(); ++section)
            (*section)->RefreshFill(this, all);
    }
    m_sShopDate = nvDateTime::Today();
    m_listOnePlusOneItem = DiamondItemList->GetComponentsInChildren<DiamondShop>();

    nvLangMng::inst()->OnChangeLanguage.Subscribe(this, [this] {
        m_bChangeLanguage = true;
        SetActiveIfAny(TermsOfService, nvLangMng::inst()->GetCurrentLanguage() == "Korean");
    });
    LimitedSaleRefreshDiamond->SetText(Main::RvStringCfg("limitedsale_diamond"));
    LimitedSaleRefreshButton->SetActive(!nvRivetMng::inst()->IsOneStore());
    m_bStartPurchase = false;
    // The offer walls are asked to connect as the shop first opens, not as the game starts.
    if (const auto walls = Main::GetUI<OfferWallManager>("OfferWall")) {
        walls->SetConnectDelegate();
        walls->RequestConnect();
    }
}

void uiDiamondShop::Open() {
    if (isVisible()) return;
    Main::HideTutorial();
    // The cells of the limited sales are chosen while the shop is hidden, so that showing it enables only those that
    // show, rather than all of them for a moment.
    ChooseLimitedSaleCells();
    show();
    Main::ExceptionLog("uiGoldShop::Open");
    if (nvAdsMng::inst()) nvAdsMng::inst()->IsRewardAdLoaded(ShopPurchases::kAdPlacement);

    for (const auto& section : m_listDiamondItem) section->SetLoading(false);
    m_bStartPurchase = false;
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiDiamondShop::OnIAPPurchase);
    CheckRestoreButton();

    const bool newDay = nvDateTime::Today() != m_sShopDate;
    for (const auto& section : m_listDiamondItem)
        if (section->GetNode()->ActiveSelf() && (newDay || section->IsBuyNumChanged())) section->SetShop(this);
    m_sShopDate = nvDateTime::Today();

    CheckBuyAvaliable();
    if (std::exchange(m_bChangeLanguage, false))
        for (const auto& section : m_listDiamondItem)
            if (section->GetNode()->ActiveSelf()) section->ChangeLanguage();
    SetActiveIfAny(TermsOfService, nvLangMng::inst()->GetCurrentLanguage() == "Korean");

    Main::ShowBanner();
    Player::DB2->AddInt("Shop_visit", Main::Num1());

    Player::inst()->OnChangeLimitedSale.Subscribe(this, &uiDiamondShop::RefreshLimitedShopItem);
    ShowLimitedSaleTimer();
    LimitedSaleRefreshLoading->SetActive(false);

    RefreshOnePlusOne();
    if (DiamondAd) DiamondAd->Refresh(this);
    CheckCoupons();
    CheckOfferWall();
    SetActiveIfAny(AlmediaBanner, AlmediaManager::IsEntryVisible());
}

void uiDiamondShop::OpenShop() {
    Open();
    ScrollDiamondShop();
}

void uiDiamondShop::ScrollDiamondShop() {
    ScrollTo(*DiamondItemList, 0.75f, Ease::InOutCubic);
}

void uiDiamondShop::OpenLimitedSaleShop() {
    Open();
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        ScrollTo(*ShopLimitedItemList, 0.5f, Ease::OutQuad);
    });
}

void uiDiamondShop::ScrollTo(Node& target, float seconds, Ease ease) {
    const Ref<ScrollView> view = ScrollRect;
    Layout::Rebuild(*ContentGroup);
    Tween::To(
        this, [view] { return view ? view->NormalizedPosition().y : 0.f; },
        [view](float y) {
            if (view) view->SetVerticalNormalizedPosition(y);
        },
        view->NormalizedPositionOf(target).y, seconds)
        .SetEase(ease);
}

void uiDiamondShop::Close() {
    if (!isVisible()) return;
    Main::ExceptionLog("uiGoldShop::Close");
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    GamePopup::Close();
    if (Main::IsUIVisible("Merge")) Main::MergeUI()->CheckBoardExtend();
    Player::inst()->OnChangeLimitedSale.Unsubscribe(this);
    Main::HideBanner();
}

// ---- The store purchase road

void uiDiamondShop::BuyItem(DiamondShop& section) {
    if (!section.Shop()) return section.SetLoading(false);
    StartPurchase(section, section.Shop()->xInApp.AsString());
}

void uiDiamondShop::BuyBundleItem(DiamondShop& section) {
    if (!section.Shop()) return section.SetLoading(false);
    StartPurchase(section, section.Shop()->xInAppBundle.AsString());
}

void uiDiamondShop::StartPurchase(DiamondShop& section, std::string productId) {
    GameSnd::Play("click");
    if (!Main::CheckIAP() || m_bStartPurchase) return section.SetLoading(false);
    m_shopItem = &section;
    ShopPurchases::StartLoading();
    m_bStartPurchase = true;
    if (m_bOnePlusOne && section.IsOnePlusOneItem())
        productId = Strings::Replace(productId, "diamond_", std::string(kDoubled));
    m_sPurchase = productId;
    nvIAPMng::inst()->Purchase(productId);
}

void uiDiamondShop::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible()) return;
    // Another product's result, such as an old order delivered again, is not the answer to this purchase: that one
    // stays owed, for the delivery dialog, and the wait goes on. A restore waits for its own answer alone.
    if (m_bStartPurchase && (m_sPurchase.empty() || productId != m_sPurchase)) return;
    for (const auto& section : m_listDiamondItem) section->SetLoading(false);
    if (!std::exchange(m_bStartPurchase, false)) return;
    Main::StopLoading();
    if (result != "OK") {
        if (m_shopItem) m_shopItem->SetLoading(false);
        return;
    }
    if (productId == "noad") return onBuyOkAdsFree(false);
    if (productId == "package_starter") {
        if (StarterItem) ShrinkAway(StarterItem, 1);
        Player::DB2->SetInt("package_starter", 131);
    }
    const bool onePlusOne = productId.starts_with(kDoubled);
    const std::string sold = Strings::Replace(productId, std::string(kDoubled), "diamond_");
    if (const auto found = m_dicShopItem.find(sold); found != m_dicShopItem.end() && found->second)
        found->second->BuyItemOk(sold == productId ? productId : sold, onePlusOne);
}

void uiDiamondShop::onBuyOkAdsFree(bool free) {
    nvEncryptDBMng::SetInt("InApp:NoAds", 1);
    nvEncryptDBMng::Save("InApp");
    Main::EventLog(free ? "Ads_Free100" : "Ads_Free");
    CheckRestoreButton();
    if (NoAdsItem) ShrinkAway(NoAdsItem, 0);
}

void uiDiamondShop::ShrinkAway(Node* tile, float delay, std::function<void()> done) {
    Main::LockScreen();
    const Ref<Node> target = tile;
    Tween::Scale(tile, 0, 0.7f)
        .SetDelay(delay)
        .SetEase(Ease::InBack, 0.75f)
        .OnComplete(this, [target, done = std::move(done)] {
            if (target) {
                target->SetActive(false);
                target->SetScale(1);
            }
            Main::UnLockScreen();
            if (done) done();
        });
}

// ---- What the shop shows

void uiDiamondShop::RefreshShopSlot(const std::string& shopId) {
    for (const auto& section : m_listDiamondItem)
        if (section->GetNode()->ActiveSelf() && section->GetShopID() == shopId) section->SetShop(this);
    CheckBuyAvaliable();
}

void uiDiamondShop::CheckBuyAvaliable() {
    SetActiveIfAny(DiamondPack, AnyLeft({"pack_jewels"}));
    SetActiveIfAny(EnergyPack, AnyLeft({"pack_energy"}));
    SetActiveIfAny(DiamondPack2, !Shows(DiamondPack));
    SetActiveIfAny(EnergyPack2, !Shows(EnergyPack));
    SetActiveIfAny(RandomPackGroup, AnyLeft({"lucky_random1", "lucky_random2"}));
    SetActiveIfAny(PackGroup, Shows(LifePackGroup) || Shows(RandomPackGroup) ||
                                  AnyLeft({"board_7extend", "pack_daily", "pack_weekly", "pack_monthly"}));
    const bool adsRemoved = nvEncryptDBMng::GetInt("InApp:NoAds") == 1;
    if (NoAdsItem && adsRemoved) NoAdsItem->SetActive(false);
    if (StarterItem && Player::DB2->GetInt("package_starter") == 131) StarterItem->SetActive(false);
}

void uiDiamondShop::RefreshOnePlusOne() {
    m_bOnePlusOne = Player::inst()->OnePlusOne_IsEvent();
    SetActiveIfAny(OnePlusOneX2, m_bOnePlusOne);
    if (OnePlusOneTimer) {
        OnePlusOneTimer->GetNode()->SetActive(m_bOnePlusOne);
        if (m_bOnePlusOne) OnePlusOneTimer->SetTimer(Player::inst()->OnePlusOne_GetTimer());
    }
    for (const auto& section : m_listOnePlusOneItem) section->SetOnePlusOne(m_bOnePlusOne);
}

void uiDiamondShop::CheckRestoreButton() {
    const Device& device = Platform::Get<Device>();
    SetActiveIfAny(RestoreButton, device.IsIPhone() || device.IsEditor());
}

void uiDiamondShop::CheckCoupons() {
    // A coupon's button shows where its window can open; the window is built when the button is tapped.
    const bool oneStore = nvRivetMng::inst()->IsOneStore();
    SetActiveIfAny(OneStoreCoupon, oneStore && Main::RvStringCfg("CouponOneStore").size() > 2 &&
                                       Player::DB2->GetInt("OneStoreUse") != 1 && Main::HasUI("OneStoreCoupon"));
    SetActiveIfAny(PreRegCoupon, Main::RvStringCfg("CouponPreReg").size() > 2 &&
                                     Player::DB2->GetInt("PreRegCouponUse") != 1 && Main::HasUI("PreRegCoupon"));
    SetActiveIfAny(WeenyBeenyCoupon, IsBrandCouponOn("CouponWeenyBeeny", "WeenyBeenyCouponUse", "WEENYBEENY") &&
                                         Main::HasUI("WeenyBeenyCoupon"));
    SetActiveIfAny(EdiyaCoupon,
                   IsBrandCouponOn("CouponEdiya", "EdiyaCouponUse", "EDIYA") && Main::HasUI("EdiyaCoupon"));
}

bool uiDiamondShop::IsBrandCouponOn(std::string_view code, std::string_view key, std::string_view brand) const {
    if (Main::RvStringCfg(code).size() < 3 || Player::DB2->GetInt(key) == 1) return false;
    const Json rule = nvRivetMng::inst()->GetNode("brandEvent")[brand];
    if (!rule.IsObject()) return false;
    const std::string countries = rule["cc"].AsString();
    const std::string country = Strings::ToLower(nvRivetMng::inst()->GetCountryCode());
    if (countries.size() >= 2 && !Strings::Contains(countries, country)) return false;
    const std::string range = rule["coupon_date"].AsString();
    return !range.empty() && nvDateTime::IsRangeDate(range, false);
}

void uiDiamondShop::CheckOfferWall() {
    const auto walls = Main::GetUI<OfferWallManager>("OfferWall");
    SetActiveIfAny(OfferWallButton, walls && (Main::IsTestMode() || (walls->IsAnyOfferWallActive() &&
                                                                     walls->OfferWall_GetActiveCount() > 0)));
}

void uiDiamondShop::HideWeenyBeenyCoupon() {
    SetActiveIfAny(WeenyBeenyCoupon, false);
}

void uiDiamondShop::OnClickOpenUI(const std::string& screen) {
    Main::OpenUI(screen, true);
}

// ---- Restore, on iPhone

void uiDiamondShop::OnClickRestore() {
    GameSnd::Play("click");
    if (Player::DB2->GetInt("iOSRestoreDate") == 1) return Main::Alert("#SHOP_BUY_RESTORE");
    if (m_bStartPurchase) return;
    ShopPurchases::StartLoading();
    m_bStartPurchase = true;
    m_sPurchase.clear();
    nvIAPMng::inst()->RestorePurchase(Owned(this, [this](bool restored) {
        Main::StopLoading();
        m_bStartPurchase = false;
        // Only a restore that went through uses up the single one: one that failed or never came may be asked again.
        if (!restored) return Main::Alert("#NETWORK_NOTCONNECT");
        Player::DB2->SetInt("iOSRestoreDate", 1);
        Player::DB2->SetInt("iOSInAppRestore", 1);
        Player::inst()->Save(false);
        Main::Alert("#SHOP_BUY_RESTORE");
        CheckRestoreButton();
    }));
}

// ---- The limited sale

void uiDiamondShop::RefreshLimitedShopItem() {
    ChooseLimitedSaleCells();
    ShowLimitedSaleTimer();
}

void uiDiamondShop::ChooseLimitedSaleCells() {
    nvTransform::AllHideChilds(ShopLimitedItemList);
    nvTransform::AllHideChilds(EnergyLimitedItemList);
    GameDataManager& tables = *GameDataManager::inst();
    const bool diamonds = tables.ShopLimitedSaleManager->IsSaleItems();
    const bool energy = tables.EnergyLimitedSaleManager->IsSaleItems();
    for (const Ref<Node>& group : {LimitedSaleGroup1, LimitedSaleGroup2, LimitedSaleGroup3})
        SetActiveIfAny(group, diamonds || energy);
    ShopLimitedItemList->SetActive(diamonds);
    EnergyLimitedItemList->SetActive(energy);
    if (diamonds)
        for (int slot = 0; slot < ShopLimitedItemList->ChildCount(); ++slot)
            if (const auto cell = ShopLimitedItemList->Child(slot)->GetComponent<ShopLimitedItem>())
                cell->Set(this, slot);
    if (energy)
        for (int slot = 0; slot < EnergyLimitedItemList->ChildCount(); ++slot)
            if (const auto cell = EnergyLimitedItemList->Child(slot)->GetComponent<EnergyLimitedItem>())
                cell->Set(this, slot);
}

void uiDiamondShop::ShowLimitedSaleTimer() {
    if (LimitedSaleTimer->GetNode()->ActiveInHierarchy())
        LimitedSaleTimer->SetTimer(Player::inst()->xLimitedSale_edate.AsLong());
    // Laid out before the frame is drawn, as is the rest of the shop as it opens; a scroll to a part lays it out first.
    Layout::MarkDirty(*ContentGroup);
}

void uiDiamondShop::OnClickRefreshLlimitedSale() {
    GameSnd::Play("click");
    const int price = Main::RvIntCfg("limitedsale_diamond");
    if (!Player::inst()->UseDiamond(price)) return;
    Main::BuyItemLog("limitedsale", price);

    m_nRefLimitedSaleRefresh = 0;
    for (const Ref<Node>& list : {ShopLimitedItemList, EnergyLimitedItemList}) {
        for (int k = 0; k < list->ChildCount(); ++k) {
            ++m_nRefLimitedSaleRefresh;
            Tween::Scale(list->Child(k), 0, 0.2f).SetDelay(k * 0.03f).SetEase(Ease::InBack).OnComplete(this, [this] {
                OnRefreshLlimitedSale();
            });
        }
    }
    LimitedSaleRefreshLoading->SetActive(true);
    if (m_nRefLimitedSaleRefresh == 0) OnRefreshLlimitedSale();
}

void uiDiamondShop::OnRefreshLlimitedSale() {
    if (--m_nRefLimitedSaleRefresh > 0) return;
    for (const Ref<Node>& list : {ShopLimitedItemList, EnergyLimitedItemList})
        for (int k = 0; k < list->ChildCount(); ++k)
            Tween::Scale(list->Child(k), 1, 0.3f).SetDelay(k * 0.1f).SetEase(Ease::OutBack);
    Player::inst()->OnRefreshLimitedSaleTimer(true);
    Player::DB2->AddInt("Shop_refresh", Main::Num1());
}
