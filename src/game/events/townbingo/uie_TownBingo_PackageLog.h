#pragma once

#include <string>

#include "engine/scene/Component.h"

class uie_TownBingo_Main;

/// Sits on the bingo's package window and writes the shop log: "view" each time the window is shown, "buy" when its
/// package is bought while it shows.
class uie_TownBingo_PackageLog : public Component {
public:
    static void Describe(Schema<uie_TownBingo_PackageLog>&) {}

    /// A store may put its own prefix before the package's product id.
    static bool IsThisPackage(const std::string& productId, const std::string& inapp);
    void OnPurchase(const std::string& result, const std::string& productId);
    bool IsSubscribed() const { return m_bSubscribed; }
    const std::string& Inapp() const { return m_sInapp; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void shown();
    void unsubscribe();

    uie_TownBingo_Main* m_main = nullptr;
    std::string m_sInapp;
    bool m_bSubscribed = false;
};
