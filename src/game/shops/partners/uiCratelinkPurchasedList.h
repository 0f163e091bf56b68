#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class MoneyPanel;

/// One item of a product bought outside the game, counted for the whole quantity.
class prefabCratelinkItem : public Component {
public:
    static void Describe(Schema<prefabCratelinkItem>& schema);

    /// "energy2" shows as "energy1".
    void Set(const nvCratelinkSKU& product, const nvCratelinkItem& item);
    const std::string& GetItemID() const { return m_sID; }
    Vec2 GetPosition() const;
    void SetCheck(bool check);

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> CheckImage;
    std::string m_sID;
};

/// Hands over, one at a time, the products that the player bought outside the game. A delivery consumes the product at
/// the service, grants its items, saves, and only then tells the service that it is delivered: a process that dies
/// in between finds the product again, marked as granted, and finishes it without a second grant.
class uiCratelinkPurchasedList : public GamePopup {
public:
    static void Describe(Schema<uiCratelinkPurchasedList>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    /// Shows the first waiting product, or closes when there is none.
    void checkRepairCratelink();
    void OnClickCratelinkItem();
    /// Only the close button leaves this screen.
    void OnBackKeyClicked() override {}

private:
    void OnConsumed(const std::shared_ptr<nvCratelinkSKU>& product, nvCratelinkConsumeState state,
                    const std::vector<nvCratelinkItem>& items);

    Ref<Label> ContentText, SKUText;
    Ref<Node> ItemList, ItemPrefab, DisableLoadingImage;
    Ref<MoneyPanel> Money;

    std::shared_ptr<nvCratelinkSKU> m_cSKU;
};
