#include "game/shops/partners/DTOfferWallManager.h"

#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shops/partners/OfferWallManager.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(DTOfferWallManager, Component);

namespace {

constexpr float kCheckDelay = 1;

}  // namespace

void DTOfferWallManager::Describe(Schema<DTOfferWallManager>& schema) {
    schema.Optional("OfferWallManager", &DTOfferWallManager::OfferWallManager)
        .Field("DT_PlaceMentID_AOS", &DTOfferWallManager::DT_PlaceMentID_AOS)
        .Field("DT_CurrencyID", &DTOfferWallManager::DT_CurrencyID)
        .Handler("OnClickButton", &DTOfferWallManager::OnClickButton);
}

void DTOfferWallManager::InitSDK() {
    if (!isUserIDSet && Player::inst() && !Player::inst()->GetID().empty()) isUserIDSet = true;
    if (startedSDK) return;
    startedSDK = true;
    SetDelegate();
}

bool DTOfferWallManager::IsOfferWallActive() {
    InitSDK();
    return isUserIDSet && startedSDK;
}

void DTOfferWallManager::SetDelegate() {
    OfferWall& sdk = Platform::Get<OfferWall>();
    for (auto* event : {&sdk.OnShown, &sdk.OnDismissed}) event->Unsubscribe(this);
    sdk.OnShowFailed.Unsubscribe(this);
    sdk.OnBalance.Unsubscribe(this);
    sdk.OnSpent.Unsubscribe(this);
    const auto mine = [](const std::string& wall) { return wall == OfferWallManager::kFairBid; };
    sdk.OnShown.Subscribe(this, [this, mine](const std::string& wall) {
        if (mine(wall)) SetPending(false);
    });
    sdk.OnDismissed.Subscribe(this, [this, mine](const std::string& wall) {
        if (mine(wall)) DelayedCheckReward();
    });
    sdk.OnShowFailed.Subscribe(this, [this, mine](const std::string& wall, const std::string& error) {
        if (!mine(wall)) return;
        Log::Warning("OfferWall Failed To Show: {0}, Error: {1}", DT_PlaceMentID_AOS, error);
        SetPending(false);
    });
    sdk.OnBalance.Subscribe(this, [this](const std::string& wall, const std::string& currency, int balance) {
        m_credit.OnBalance(wall, currency, balance);
    });
    sdk.OnSpent.Subscribe(this, [this](const std::string& wall, const std::string& spendId, bool done) {
        const Ref<::OfferWallManager> screen = OfferWallManager;
        m_credit.OnSpent(wall, spendId, done,
                         {screen ? screen->GetMoney() : nullptr, GetNode()->Position(),
                          [](const std::string& text) { Player::inst()->DT_OfferWallReward_log(text); }});
    });
}

void DTOfferWallManager::SetPending(bool pending) const {
    if (OfferWallManager) OfferWallManager->SetPending(pending);
}

void DTOfferWallManager::OnClickButton() {
    GameSnd::Play("click");
    InitSDK();
    SetPending(true);
    Platform::Get<OfferWall>().Show(OfferWallManager::kFairBid, DT_PlaceMentID_AOS);
}

void DTOfferWallManager::DelayedCheckReward() {
    m_delayedCheck.Stop();
    m_delayedCheck = StartRoutine(DelayedCheckRewardRoutine());
}

Routine DTOfferWallManager::DelayedCheckRewardRoutine() {
    SetPending(true);
    onRewardChecking = true;
    co_await Seconds(kCheckDelay);
    m_credit.Check(DT_CurrencyID);
    co_await Seconds(kCheckDelay);
    SetPending(false);
    onRewardChecking = false;
}

void DTOfferWallManager::OnEnable() {
    if (OfferWallManager && OfferWallManager->OfferWall_IsButtonActive(OfferWallManager::kFairBid)) {
        InitSDK();
        DelayedCheckReward();
    }
}

void DTOfferWallManager::OnDisable() {
    m_delayedCheck.Stop();
    onRewardChecking = false;
}
