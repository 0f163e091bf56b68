#include "game/shops/diamond/DiamondAdShop.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/shops/uiDiamondShop.h"

REGISTER_COMPONENT(DiamondAdShop, Component);

void DiamondAdShop::Describe(Schema<DiamondAdShop>& schema) {
    schema.Field("NumText", &DiamondAdShop::NumText)
        .Field("DiamondText", &DiamondAdShop::DiamondText)
        .Field("DiamondPos", &DiamondAdShop::DiamondPos)
        .Field("Loading", &DiamondAdShop::Loading)
        .Field("WaitTimer", &DiamondAdShop::WaitTimer)
        .Field("Section", &DiamondAdShop::Section)
        .Handler("OnClickADDiamond", &DiamondAdShop::OnClickADDiamond)
        .Handler("OnTimerEndTime", &DiamondAdShop::OnTimerEndTime);
}

void DiamondAdShop::Awake() {
    xShopAD = Player::inst()->xShopAD;
}

void DiamondAdShop::OnEnable() {
    if (nvAdsMng::inst()) Listen(nvAdsMng::inst()->OnRewardAd, &DiamondAdShop::OnRewardAd);
}

void DiamondAdShop::FirstUse() {
    if (std::exchange(m_bCreate, true)) return;
    m_sNumFormat = NumText->Text();
    DiamondText->SetText(Main::RvString("ShopAd_Diamond"));
    x_nMaxNum = Main::RvInt("ShopAd_MaxNum", 0);
}

void DiamondAdShop::Refresh(uiDiamondShop* shop) {
    if (shop) m_cDiamondShop = shop;
    Section->SetActive(false);
    Loading->SetActive(false);
    WaitTimer->GetNode()->SetActive(false);
    Player& player = *Player::inst();
    if (player.GetLevel() < Main::RvInt("ShopAd_LimitLv", 16)) return;
    FirstUse();
    if (!player.IsAdDiamond(xShopAD, "ShopAd")) return;

    NumText->SetText(Format(m_sNumFormat, xShopAD->GetInt("Cnt"), x_nMaxNum));
    Section->SetActive(true);
    const int64_t wait = xShopAD->GetLong("Timer") - nvDateTime::GetUnixTimeStamp();
    if (wait < 1) return ShowLoading();
    WaitTimer->GetNode()->SetActive(true);
    WaitTimer->AddTimer(static_cast<int>(wait));
}

void DiamondAdShop::ShowLoading() {
    Loading->SetActive(!ShopPurchases::AdvertReady(ADID));
}

void DiamondAdShop::OnClickADDiamond() {
    GameSnd::Play("click");
    if (!ShopPurchases::AdvertReady(ADID) || WaitTimer->GetNode()->ActiveSelf()) return;
    Loading->SetActive(true);
    ShopPurchases::StartLoading();
    if (!nvAdsMng::inst()->ShowRewardedAd(ADID, Owned(this, [this](bool rewarded) { OnResult(rewarded); })))
        OnResult(false);
}

void DiamondAdShop::OnResult(bool rewarded) {
    Loading->SetActive(false);
    Main::StopLoading();
    if (!rewarded) return;
    const int diamonds = Main::RvInt("ShopAd_Diamond");
    if (MoneyPanel* money = m_cDiamondShop ? m_cDiamondShop->GetMoney() : nullptr)
        money->Add("diamond", diamonds, DiamondPos->Position());
    else
        MoneyPanel::Grant("diamond", diamonds);
    xShopAD->Update("Timer", nvDateTime::GetUnixTimeStamp(int64_t{60} * Main::RvInt("ShopAd_Time")));
    xShopAD->Add("Cnt", Main::Num1());
    Player::inst()->Save(false);
    Refresh();
    Main::EventLog(Main::RvString("ShopAd_EventLog"));
}

void DiamondAdShop::OnTimerEndTime() {
    WaitTimer->GetNode()->SetActive(false);
    ShowLoading();
}

void DiamondAdShop::OnRewardAd(nvAdAction action) {
    if (action == nvAdAction::Load && Section->ActiveInHierarchy() && !WaitTimer->GetNode()->ActiveSelf())
        ShowLoading();
}
