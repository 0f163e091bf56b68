#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Field.h"
#include "engine/scene/Schema.h"
#include "framework/foundation/cells/nvEncrypt.h"

class Label;
class zScalePumpLoop;

/// One decoration of a floor, with the button that buys it. It is a child of its floor, named "NAME@STEP". The button
/// is made when the decoration first goes on sale, so that the decorations of the floors not on sale hold none.
class btnMake : public Component {
public:
    static void Describe(Schema<btnMake>& schema);

    int GetStep() const;
    /// Shows or hides the decoration. Once it is bought its button is gone for good.
    void SetBuy(bool bought);
    void Show(bool show) { SetActive(show); }
    bool IsBuyDeco() const { return BuyButton && BuyButton->ActiveSelf(); }
    bool IsBuyItem() const { return ItemImage->ActiveSelf(); }
    /// The decoration's picture on its floor.
    Ref<Node> GetItemImage() const { return ItemImage; }
    /// Null until it is put on sale, and again once it is bought.
    Ref<Node> GetBuyButton() const { return BuyButton; }
    /// Whether the floor's step and its saved list of purchases count this decoration as bought.
    bool IsBought(int step, std::string_view boughtList) const;
    /// Shows it as bought, hides it, or puts it on sale. False when it is on sale.
    bool SetReadyBuy(int step, std::string_view boughtList, const nvEncrypt& price);
    /// Places the buttons that were just put on sale, apart from each other and from what is on the floor already.
    static void PlaceTogether(const Node& floor, const std::vector<Ref<btnMake>>& onSale);
    bool IsUnplaced() const { return m_bUnplaced; }
    void OnClickBuyDeco();

private:
    void OnEnable() override;
    void MakeBuyButton();
    void RaiseBuyButton();
    void RefreshPump();
    void DestroyBuyButton();
    void ZoomIn();
    void Install(Vec2 pictureScale);
    void FinishPurchase();

    Ref<Node> ItemImage;
    /// The screen of the buy button, and where it wants to be on its decoration.
    Prefab Card;
    Vec2 CardPos;
    Ref<Node> BuyButton;
    Ref<Label> PriceText;
    Ref<zScalePumpLoop> Pump;

    nvEncrypt m_xPrice;
    Vec2 m_vWanted;
    bool m_bUnplaced = false;
};
