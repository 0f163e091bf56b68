#include "game/events/townbingo/uie_TownBingo_PackageLog.h"

#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"

REGISTER_COMPONENT(uie_TownBingo_PackageLog, Component);

namespace {
constexpr const char* kPackageTable = "uie_package";
constexpr const char* kShown = "shown";
}  // namespace

bool uie_TownBingo_PackageLog::IsThisPackage(const std::string& productId, const std::string& inapp) {
    if (productId.empty() || inapp.empty()) return false;
    return productId == inapp || productId.ends_with(inapp);
}

void uie_TownBingo_PackageLog::OnEnable() {
    // A window is made shown and then opened, hidden and shown again; what counts is where it settles this frame.
    CancelInvoke(kShown);
    Invoke(kShown, 0, [this] { shown(); });
}

void uie_TownBingo_PackageLog::OnDisable() {
    CancelInvoke(kShown);
    unsubscribe();
}

void uie_TownBingo_PackageLog::OnDestroy() {
    unsubscribe();
}

void uie_TownBingo_PackageLog::shown() {
    m_main = GetNode()->GetComponentInParent<uie_TownBingo_Main>().Get();
    if (!m_main) return;
    const auto rivet = nvRivetMng::inst();
    m_sInapp = rivet ? rivet->GetObjectArray(kPackageTable)[m_main->EventName]["inapp"].AsString() : std::string();
    m_main->LogShop("view", m_sInapp);
    const auto iap = nvIAPMng::inst();
    if (iap && !m_bSubscribed) {
        iap->OnIAPPurchase.Subscribe(this, &uie_TownBingo_PackageLog::OnPurchase);
        m_bSubscribed = true;
    }
}

void uie_TownBingo_PackageLog::unsubscribe() {
    if (const auto iap = nvIAPMng::inst(); iap && m_bSubscribed) iap->OnIAPPurchase.Unsubscribe(this);
    m_bSubscribed = false;
}

void uie_TownBingo_PackageLog::OnPurchase(const std::string& result, const std::string& productId) {
    if (m_main && result == "OK" && IsThisPackage(productId, m_sInapp)) m_main->LogShop("buy", m_sInapp);
}
