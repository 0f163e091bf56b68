#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "game/shell/GamePopup.h"

class DiamondAdShop;
class DiamondShop;
class Label;
class MoneyPanel;
class ScrollView;
class nvHourTimer;

/// The main paid shop: diamond products and packs through the store, the two limited sales, advert diamonds and the
/// 1+1 diamond offer. It is also the model of the store purchase road that every paying screen follows: the gate, the
/// loading overlay, one purchase waiting at a time, and a grant that takes the product off the player's owed list.
class uiDiamondShop : public GamePopup {
public:
    static void Describe(Schema<uiDiamondShop>& schema);

    /// Fills the sections of the built shop while it is still hidden, as the game starts, so that they are laid out
    /// and have their meshes built ahead with the rest of it, rather than in the frame of its first opening.
    static void PrepareAhead();
    /// Chooses the cells of the limited sales while the shop is hidden, once the sales are on, so that they are laid
    /// out and built ahead with the rest of it; opening chooses them again as they then stand.
    void ChooseLimitedSaleCellsAhead();

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    /// Opens it scrolled to the diamond products.
    void OpenShop();
    void OpenLimitedSaleShop();
    void ScrollDiamondShop();
    void Close() override;

    void BuyItem(DiamondShop& section);
    void BuyBundleItem(DiamondShop& section);
    /// Sets up again every active section that sells this shop id.
    void RefreshShopSlot(const std::string& shopId);
    void RefreshOnePlusOne();
    void RefreshLimitedShopItem();
    void HideWeenyBeenyCoupon();
    bool IsOnePlusOne() const { return m_bOnePlusOne; }
    MoneyPanel* GetMoney() const;

private:
    /// Sets up every section, active or not, and the products that each sells.
    void FillSections();
    /// Chooses the limited sales' cells of the hidden shop again, and has it laid out and built ahead again.
    void ReadyAgain();
    void ScrollTo(Node& target, float seconds, Ease ease);
    /// Shows the cells of the limited sales that are on, each set up, and hides the others.
    void ChooseLimitedSaleCells();
    /// Sets the limited sales' timer where it shows, and has the contents laid out again.
    void ShowLimitedSaleTimer();
    void StartPurchase(DiamondShop& section, std::string productId);
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    void onBuyOkAdsFree(bool free);
    void ShrinkAway(Node* tile, float delay, std::function<void()> done = {});
    void CheckBuyAvaliable();
    void CheckRestoreButton();
    void CheckCoupons();
    void CheckOfferWall();
    bool IsBrandCouponOn(std::string_view code, std::string_view key, std::string_view brand) const;
    void OnClickRestore();
    void OnClickRefreshLlimitedSale();
    void OnRefreshLlimitedSale();
    void OnClickOpenUI(const std::string& screen);

    friend class DiamondShop;

    Ref<Node> ContentGroup, DiamondItemList;
    Ref<ScrollView> ScrollRect;
    Ref<Node> ShopLimitedItemList, EnergyLimitedItemList, LimitedSaleGroup1, LimitedSaleGroup2, LimitedSaleGroup3;
    Ref<nvHourTimer> LimitedSaleTimer;
    Ref<Node> LimitedSaleRefreshButton;
    Ref<Label> LimitedSaleRefreshDiamond;
    Ref<Node> LimitedSaleRefreshLoading;
    Ref<Node> DiamondPack, EnergyPack, DiamondPack2, EnergyPack2, PackGroup, LifePackGroup, RandomPackGroup;
    Ref<Node> NoAdsItem, StarterItem, RestoreButton, TermsOfService, OnePlusOneX2;
    Ref<nvHourTimer> OnePlusOneTimer;
    Ref<DiamondAdShop> DiamondAd;
    Ref<Node> OneStoreCoupon, PreRegCoupon, EdiyaCoupon, WeenyBeenyCoupon, OfferWallButton, AlmediaBanner;
    Ref<MoneyPanel> Money;

    std::map<std::string, Ref<DiamondShop>> m_dicShopItem;
    std::vector<Ref<DiamondShop>> m_listDiamondItem, m_listOnePlusOneItem;
    Ref<DiamondShop> m_shopItem;
    bool m_bStartPurchase = false;
    /// The product whose result the shop waits for; none while a restore runs.
    std::string m_sPurchase;
    bool m_bOnePlusOne = false;
    bool m_bChangeLanguage = false;
    std::string m_sShopDate;
    /// The day and the language of the sections' fill.
    std::string m_sFilledDate, m_sFilledLanguage;
    bool m_bReadiedAhead = false;
    int m_nRefLimitedSaleRefresh = 0;
};
