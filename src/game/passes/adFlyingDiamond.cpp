#include "game/passes/adFlyingDiamond.h"

#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(adFlyingDiamond, Component);
REGISTER_COMPONENT(uiAdDiamond, GamePopup);

namespace {

constexpr const char* kType = "FlyBox";
constexpr const char* kPlacement = "Basic";
constexpr float kStartY = -150, kEndY = 200, kEndOffset = 150;

}  // namespace

void adFlyingDiamond::Describe(Schema<adFlyingDiamond>& schema) {
    schema.Optional("m_rigFlyingMoney", &adFlyingDiamond::m_rigFlyingMoney)
        .Handler("OnClickAdDiamond", &adFlyingDiamond::OnClickAdDiamond);
}

bool adFlyingDiamond::IsFlying() const {
    return GetNode()->ActiveSelf();
}

bool adFlyingDiamond::MayFly() {
    Player& player = *Player::inst();
    if (player.GetLevel() < Main::RvInt("FlyBox_LimitLv", 16)) return false;
    if (!nvDateTime::IsEndTime(xFlyingDiamond->GetLong("Timer"))) return false;
    if (!player.IsAdDiamond(xFlyingDiamond, kType)) return false;
    return ShopPurchases::AdvertReady(kPlacement);
}

void adFlyingDiamond::Check() {
    if (!Player::inst()) return;
    if (!xFlyingDiamond) xFlyingDiamond = Player::DB2->GetNewDictionary("FlyD");
    if (IsFlying() || !MayFly()) return;

    int direction = Main::RvInt("FlyBox_Dir", 0);
    if (direction == 2) direction = nvRandom::Rand(0, 1);
    const float d = direction == 1 ? -1.f : 1.f;
    m_flight.Kill();
    Tween::KillAll(GetNode());
    SetActive(true);
    GetNode()->SetLocalPosition({-d * G::RCX, kStartY});
    m_flight = Tween::LocalMove(GetNode(), {d * G::RCX + kEndOffset, kEndY}, kFlightSeconds)
                   .SetEase(Ease::Linear)
                   .OnComplete(this, [this] { Hide(); });
}

void adFlyingDiamond::Hide() {
    m_flight.Kill();
    Tween::KillAll(GetNode());
    SetActive(false);
}

void adFlyingDiamond::Pause() {
    m_flight.Pause();
}

void adFlyingDiamond::Resume() {
    m_flight.Play();
}

void adFlyingDiamond::OnClickAdDiamond() {
    GameSnd::Play("click");
    const auto popup = Main::GetUI<uiAdDiamond>("AdDiamond");
    if (!popup) return;
    Pause();
    popup->Open(Owned(this, [this](FlyingDiamondResult result) { OnCallResult(result); }));
}

void adFlyingDiamond::OnCallResult(FlyingDiamondResult result) {
    if (result == FlyingDiamondResult::Close) return Resume();
    if (result != FlyingDiamondResult::Rewarded || !xFlyingDiamond) return;
    // The count, the next flight and the diamonds reach the disk together.
    xFlyingDiamond->Add("Cnt", Main::Num1());
    xFlyingDiamond->Update("Timer", nvDateTime::GetUnixTimeStamp(int64_t{60} * Main::RvInt("FlyBox_Time", 5)));
    const int diamonds = Main::RvInt("FlyBox_Diamond", 15);
    const Ref<uiLobby> lobby = Main::LobbyUI();
    if (lobby && lobby->Money)
        lobby->Money->Add("diamond", diamonds, GetNode()->Position());
    else
        MoneyPanel::Grant("diamond", diamonds);
    Player::inst()->Save(false);
    if (const std::string log = Main::RvString("FlyBox_EventLog"); !log.empty()) Main::EventLog(log);
    Hide();
}

// ---- The popup

void uiAdDiamond::Describe(Schema<uiAdDiamond>& schema) {
    schema.Optional("DiamondText", &uiAdDiamond::DiamondText)
        .Optional("Loading", &uiAdDiamond::Loading)
        .Handler("OnClickADRewardDiamond", &uiAdDiamond::OnClickADRewardDiamond);
}

void uiAdDiamond::onCreate() {
    if (DiamondText) DiamondText->SetText(Main::RvString("FlyBox_Diamond", "15"));
}

void uiAdDiamond::onOpen() {
    Open(nullptr);
}

void uiAdDiamond::Open(std::function<void(FlyingDiamondResult)> result) {
    if (isVisible()) return;
    show();
    m_actResult = std::move(result);
    m_bRewared = false;
    if (Loading) Loading->SetActive(false);
}

void uiAdDiamond::OnClickADRewardDiamond() {
    GameSnd::Play("click");
    if (!ShopPurchases::AdvertReady(kPlacement)) return;
    ShopPurchases::StartLoading();
    if (Loading) Loading->SetActive(false);
    if (!nvAdsMng::inst()->ShowRewardedAd(kPlacement, Owned(this, [this](bool rewarded) { OnAdvertResult(rewarded); })))
        OnAdvertResult(false);
}

void uiAdDiamond::OnAdvertResult(bool rewarded) {
    if (Loading) Loading->SetActive(false);
    Main::StopLoading();
    if (!rewarded) return;
    m_bRewared = true;
    Close();
}

void uiAdDiamond::Close() {
    if (!isVisible()) return;
    auto result = std::move(m_actResult);
    m_actResult = nullptr;
    GamePopup::Close();
    if (result) result(m_bRewared ? FlyingDiamondResult::Rewarded : FlyingDiamondResult::Close);
}
