#pragma once

#include <optional>
#include <string>

#include "game/shell/GamePopup.h"
#include "game/tables/shops/CRepairInAppList.h"

class Label;
class MoneyPanel;

/// Hands over, one product at a time, the store purchases that were paid but never delivered: the player's owed list
/// says which. A claim grants the goods, applies what the product does besides, and takes one owed entry off in the
/// same step, so that a purchase is delivered exactly once.
class uiBuyConfirm2 : public GamePopup {
public:
    static void Describe(Schema<uiBuyConfirm2>& schema);

    void onOpen() override { Open({}); }
    /// Shows the first owed product that can be delivered; with none, lowers the shell's delivery flag.
    void Open(const std::string& location);
    void SetLocation(const std::string& location) { m_sLocation = location; }
    void Close() override;

    /// The offer for an owed product, with a bank's savings and the running events applied; null without a row.
    static std::optional<CRepairInApp> GetOffer(const std::string& productId);
    /// The first owed product that can be delivered.
    static std::optional<CRepairInApp> FindOffer();
    /// What buying `productId` does besides its goods: counts, steps, booster time.
    static void ApplyProductEffects(const std::string& productId);

private:
    void checkRepairInApp();
    void DrawItems();
    void OnClickRepairItem();

    Ref<Label> ContentText;
    Ref<Node> ItemList, ItemPrefab, DisableLoadingImage;
    Ref<MoneyPanel> Money;

    std::optional<CRepairInApp> x_RepairInApp;
    std::string m_sLocation;
};
