#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "game/shell/GamePopup.h"
#include "game/shops/partners/OfferWallCredit.h"

class DTOfferWallManager;
class ShopInAuthManager;
class Label;
class MoneyPanel;

/// The free-charge screen: one button for each offer wall that the remote setting "offerWall" lists for this
/// platform, in that setting's order. It runs the first wall itself; the second is `DTOfferWallManager`.
class OfferWallManager : public GamePopup {
public:
    static void Describe(Schema<OfferWallManager>& schema);

    static constexpr const char* kTapjoy = "tapjoy";
    static constexpr const char* kFairBid = "fairbid";
    static constexpr const char* kShopIn = "shopin";

    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnClose() override;

    /// (initials, Android, iOS, order): the order counts from 1 over every key of "offerWall".
    static std::tuple<std::string, bool, bool, int> GetSetting(const std::string& wall);
    bool OfferWall_IsButtonActive(const std::string& wall) const;
    bool OfferWall_HasButtonClick(const std::string& wall) const;
    int OfferWall_GetActiveCount() const;
    static bool IsOfferWallActive();
    bool IsAnyOfferWallActive() const;
    void SetButtonList_ByRv();
    void SetConnectDelegate();
    void RequestConnect();
    void SetPending(bool pending);
    Vec2 Position() const;
    MoneyPanel* GetMoney() const { return Money.Get(); }

    void OnClickTapjoyOfferWall();
    void CheckEarnedItem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine OfferWall_AutoEnterRoutine();
    int IndexOf(const std::string& wall) const;

    Ref<MoneyPanel> Money;
    std::vector<Ref<Node>> _pendingObjList, _offerWallButtonObjList;
    std::vector<std::string> _offerWallButtonNameList;
    std::vector<Ref<Label>> _offerWallTitleList;
    Ref<Node> _buttonParent;
    Ref<DTOfferWallManager> DTOfferWallManager;
    Ref<ShopInAuthManager> ShopInAuthManager;

    bool isConnectSuccess = false;
    bool m_bPlacementReady = false;
    OfferWallCredit m_credit{kTapjoy};
    RoutineHandle m_autoEnter;
};
