#pragma once

#include <string>

#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
struct CPackageShop;

/// The popup "GetAllCat", which sells the collector cat together with some diamonds, and offers one free run.
class uiGetAllCat : public GamePopup {
public:
    static void Describe(Schema<uiGetAllCat>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    /// After a purchase the cat sets off at once.
    void Close() override;
    /// The package that this popup sells.
    const std::string& Shop() const { return ShopID; }

private:
    void OnClickBuyAutoCat();
    void OnClickFree1AutoCat();
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    nvItemPtr getDiamondNum() const;

    std::string ShopID;
    Ref<Label> BuyText, DiamondNum;
    Ref<Node> FreeButton, Loading, DiamondPos;
    Ref<MoneyPanel> Money;

    const CPackageShop* m_cPackageShop = nullptr;
    bool m_bStartPurchase = false;
    bool m_bIAPClose = false;
};
