#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/shops/partners/OfferWallCredit.h"

class MoneyPanel;
class OfferWallManager;

/// The second offer wall of the free-charge screen, behind its "fairbid" button. It starts its SDK once, shows the
/// wall, and after the wall closes checks for what was earned, crediting it as diamonds. While that check runs, the
/// free-charge screen stays open.
class DTOfferWallManager : public Component {
public:
    static void Describe(Schema<DTOfferWallManager>& schema);

    void InitSDK();
    bool IsOfferWallActive();
    bool IsUserIDSet() const { return isUserIDSet; }
    bool IsStartedSDK() const { return startedSDK; }
    bool IsRewardChecking() const { return onRewardChecking; }
    void OnClickButton();
    void DelayedCheckReward();

    Ref<OfferWallManager> OfferWallManager;
    std::string DT_PlaceMentID_AOS = "kv_dt_ow";
    std::string DT_CurrencyID = "dia";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine DelayedCheckRewardRoutine();
    void SetDelegate();
    void SetPending(bool pending) const;

    bool onRewardChecking = false;
    bool isUserIDSet = false;
    bool startedSDK = false;
    RoutineHandle m_delayedCheck;
    OfferWallCredit m_credit{"fairbid"};
};
