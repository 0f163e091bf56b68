#include "game/shops/partners/OfferWallManager.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/online/marketing/TapjoyConnector.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/partners/DTOfferWallManager.h"
#include "game/shops/partners/ShopInAuthManager.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(OfferWallManager, GamePopup);

namespace {

constexpr const char* kPlacement = "UI_OFFERWALL";
constexpr const char* kCurrency = "dia";

bool TapjoyConnected() {
    const auto connector = TapjoyConnector::Instance();
    return connector && connector->IsConnectSuccess();
}

}  // namespace

void OfferWallManager::Describe(Schema<OfferWallManager>& schema) {
    schema.Optional("Money", &OfferWallManager::Money)
        .Field("_pendingObjList", &OfferWallManager::_pendingObjList)
        .Field("_offerWallButtonObjList", &OfferWallManager::_offerWallButtonObjList)
        .Field("_offerWallButtonNameList", &OfferWallManager::_offerWallButtonNameList)
        .Field("_offerWallTitleList", &OfferWallManager::_offerWallTitleList)
        .Field("_buttonParent", &OfferWallManager::_buttonParent)
        .Optional("DTOfferWallManager", &OfferWallManager::DTOfferWallManager)
        .Optional("ShopInAuthManager", &OfferWallManager::ShopInAuthManager)
        .Handler("OnClickTapjoyOfferWall", &OfferWallManager::OnClickTapjoyOfferWall);
}

// ---- Which walls show

std::tuple<std::string, bool, bool, int> OfferWallManager::GetSetting(const std::string& wall) {
    const Json setting = nvRivetMng::inst()->GetNode("offerWall");
    if (!setting.IsObject() || setting.Count() == 0) return {"", false, false, 0};
    int order = 0;
    for (const auto& [name, value] : setting.Members()) {
        ++order;
        if (name != wall || !value.IsObject() || value.Count() == 0) continue;
        return {value["initials"].AsString(), value["Android"].AsBool(), value["iOS"].AsBool(), order};
    }
    return {"", false, false, setting.Count()};
}

int OfferWallManager::IndexOf(const std::string& wall) const {
    const auto found = std::ranges::find(_offerWallButtonNameList, wall);
    return found == _offerWallButtonNameList.end() ? -1 : static_cast<int>(found - _offerWallButtonNameList.begin());
}

bool OfferWallManager::OfferWall_HasButtonClick(const std::string& wall) const {
    const int index = IndexOf(wall);
    if (index < 0 || index >= std::ssize(_offerWallButtonObjList) || !_offerWallButtonObjList[index]) return false;
    const Node& object = *_offerWallButtonObjList[index];
    Ref<Button> button = object.GetComponent<Button>();
    if (!button) button = object.GetComponentInChildren<Button>(Inactive::Include);
    return button && button->HasBoundHandler();
}

bool OfferWallManager::OfferWall_IsButtonActive(const std::string& wall) const {
    if (!std::get<1>(GetSetting(wall)) || !OfferWall_HasButtonClick(wall)) return false;
    if (wall == kShopIn) return ShopInAuthManager && ShopInAuthManager->IsOfferWallActive();
    if (wall == kFairBid) return static_cast<bool>(DTOfferWallManager);
    if (wall == kTapjoy) return Main::IsTestMode() || TapjoyConnected();
    return true;
}

int OfferWallManager::OfferWall_GetActiveCount() const {
    return static_cast<int>(std::ranges::count_if(
        _offerWallButtonNameList, [this](const std::string& wall) { return OfferWall_IsButtonActive(wall); }));
}

bool OfferWallManager::IsOfferWallActive() {
    return TapjoyConnected();
}

bool OfferWallManager::IsAnyOfferWallActive() const {
    if (IsOfferWallActive()) return true;
    if (ShopInAuthManager && ShopInAuthManager->IsOfferWallActive()) return true;
    return DTOfferWallManager && DTOfferWallManager->IsOfferWallActive();
}

void OfferWallManager::SetButtonList_ByRv() {
    std::vector<std::pair<Ref<Node>, int>> ordered;
    for (int i = 0; i < std::ssize(_offerWallButtonNameList) && i < std::ssize(_offerWallButtonObjList); ++i) {
        const std::string& wall = _offerWallButtonNameList[i];
        const auto [initials, android, ios, order] = GetSetting(wall);
        if (i < std::ssize(_offerWallTitleList) && _offerWallTitleList[i])
            _offerWallTitleList[i]->SetText(nvLangMng::GetText("SHOP_FREE_CHARGE") + " - " + initials);
        if (_offerWallButtonObjList[i]) _offerWallButtonObjList[i]->SetActive(OfferWall_IsButtonActive(wall));
        ordered.emplace_back(_offerWallButtonObjList[i], order);
    }
    std::ranges::stable_sort(ordered, {}, &std::pair<Ref<Node>, int>::second);
    for (int i = 0; i < std::ssize(ordered); ++i)
        if (ordered[i].first) ordered[i].first->SetSiblingIndex(i);
}

// ---- The first wall's connection and credit

void OfferWallManager::SetConnectDelegate() {
    OfferWall& sdk = Platform::Get<OfferWall>();
    sdk.OnConnectSuccess.Unsubscribe(this);
    sdk.OnConnectFailed.Unsubscribe(this);
    sdk.OnConnectSuccess.Subscribe(this, [this] { isConnectSuccess = true; });
    sdk.OnConnectFailed.Subscribe(this, [this](int, const std::string&) { isConnectSuccess = false; });
}

void OfferWallManager::RequestConnect() {
    isConnectSuccess = TapjoyConnected();
    if (!isConnectSuccess)
        if (const auto connector = TapjoyConnector::Instance()) connector->InitTapjoy();
}

void OfferWallManager::SetPending(bool pending) {
    for (const Ref<Node>& object : _pendingObjList)
        if (object) object->SetActive(pending);
}

Vec2 OfferWallManager::Position() const {
    return GetNode()->Position();
}

void OfferWallManager::OnClickTapjoyOfferWall() {
    GameSnd::Play("click");
    // Not connected: nothing would take the waiting mark down, so none is put up.
    if (!TapjoyConnected()) return SetPending(false);
    SetPending(true);
    Platform::Get<OfferWall>().Show(kTapjoy, kPlacement);
}

void OfferWallManager::CheckEarnedItem() {
    m_credit.Check(kCurrency);
}

void OfferWallManager::OnEnable() {
    SetButtonList_ByRv();
    if (DTOfferWallManager) DTOfferWallManager->OfferWallManager = this;
    SetPending(false);
    m_autoEnter.Stop();
    m_autoEnter = StartRoutine(OfferWall_AutoEnterRoutine());
    if (!TapjoyConnected() || !OfferWall_IsButtonActive(kTapjoy)) return;

    OfferWall& sdk = Platform::Get<OfferWall>();
    const auto mine = [](const std::string& wall) { return wall == kTapjoy; };
    Listen(sdk.OnShown, [this, mine](const std::string& wall) {
        if (mine(wall)) SetPending(false);
    });
    Listen(sdk.OnShowFailed, [this, mine](const std::string& wall, const std::string&) {
        if (mine(wall)) SetPending(false);
    });
    Listen(sdk.OnDismissed, [this, mine](const std::string& wall) {
        if (mine(wall)) CheckEarnedItem();
    });
    Listen(sdk.OnBalance, [this](const std::string& wall, const std::string& currency, int balance) {
        m_credit.OnBalance(wall, currency, balance);
    });
    Listen(sdk.OnSpent, [this](const std::string& wall, const std::string& spendId, bool done) {
        m_credit.OnSpent(wall, spendId, done, {Money.Get(), Position(), [](const std::string& text) {
                                                   Player::inst()->OfferWallReward_log(text);
                                               }});
    });
    CheckEarnedItem();
}

void OfferWallManager::OnDisable() {
    m_autoEnter.Stop();
}

Routine OfferWallManager::OfferWall_AutoEnterRoutine() {
    co_await NextFrame();
    std::vector<int> active;
    for (int i = 0; i < std::ssize(_offerWallButtonNameList); ++i)
        if (OfferWall_IsButtonActive(_offerWallButtonNameList[i])) active.push_back(i);
    if (active.size() != 1 || active.front() >= std::ssize(_offerWallButtonObjList)) co_return;
    if (const Ref<Node>& object = _offerWallButtonObjList[active.front()]) {
        Ref<Button> button = object->GetComponent<Button>();
        if (!button) button = object->GetComponentInChildren<Button>(Inactive::Include);
        if (button) button->Click();
    }
}

// ---- Opening and closing

void OfferWallManager::Open() {
    if (isVisible()) return;
    SetButtonList_ByRv();
    show();
}

void OfferWallManager::Close() {
    if (!isVisible()) return;
    Main::ExceptionLog("OfferWallManager::Close");
    GamePopup::Close();
}

void OfferWallManager::OnClose() {
    GameSnd::Play("click");
    if (DTOfferWallManager && DTOfferWallManager->IsActiveAndEnabled() && DTOfferWallManager->IsRewardChecking())
        return;
    Close();
}
