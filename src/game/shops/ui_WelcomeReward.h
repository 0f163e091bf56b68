#pragma once

#include "game/shops/packages/uiPackageEtc.h"

/// The gift for a player who comes back after a long time: a package that is claimed for free. Registered as
/// "WelcomeReward".
class ui_WelcomeReward : public uiPackage {
public:
    /// Whether it has been offered and not yet claimed.
    static bool Pending_Is();
    static void Pending_Set(bool pending);

    /// It waits to be claimed.
    void OnBackKeyClicked() override {}
    void BuyItem(PackageEtcShop& cell) override;
};
