#include "game/town/uiLobby/uiLobby.h"
#include "engine/core/Format.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/mergeevent/btnEventMerge.h"
#include "game/events/mergeevent/btnEventMergePackage.h"
#include "game/passes/uiCheckInEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageShop.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/tables/shops/ProductTables.h"

/// What the offers that start by themselves and run for a time have in common.
struct uiLobby::TimedOffer {
    int (Player::*CheckState)(bool);
    void (Player::*SetState)(int);
    int64_t (Player::*EndTime)() const;
    void (uiLobby::*Open)();
};

bool uiLobby::ShowCountdown(Node* button, bool show, int64_t endTime) {
    SetActiveIfAny(button, show);
    if (!button || !show) return false;
    if (const Ref<nvHourTimer> timer = button->GetComponentInChildren<nvHourTimer>()) timer->SetTimer(endTime);
    return true;
}

// ---- The producers' package shop

void uiLobby::CheckPackageShop() {
    const Ref<Player> player = Player::inst();
    if (PackageShop->ActiveSelf() || player->GetLevel() <= m_nPackShopLevel) return;
    if (player->xPackShop_state.AsInt() == EventState::Play &&
        !nvDateTime::IsEndTime(player->xPackShop_edate.AsLong())) {
        m_nPackShopLevel = player->GetLevel();
        return ShowPackageShop();
    }
    // A look that finds the town busy, or the visit's share of offers taken, does not count, or a player who always
    // comes to build would see no offer.
    if (IsOpenActiveUI() || !Main::MayInterrupt()) return;
    m_nPackShopLevel = player->GetLevel();

    const int lastLevel = player->xPackShop_lv.AsInt();
    const CPackageShop* package = GameDataManager::inst()->PackageShopList->CheckGetPackage("generator", lastLevel);
    if (!package || package->xLv.AsInt() == lastLevel) return;

    player->xPackShop_id.SetString(package->xPackageID.AsString());
    player->xPackShop_state.SetInt(EventState::Play);
    player->xPackShop_buyNum.SetInt(0);
    player->xPackShop_edate.SetLong(nvDateTime::GetUnixTimeStamp(package->xBuyTime.AsLong() * 3600));
    player->xPackShop_lv.SetInt(package->xLv.AsInt());
    ShowPackageShop();
    OnClickPackageShop();
    Main::CountInterruption();
    GameSnd::Play("event_levelup");
}

void uiLobby::ShowPackageShop() {
    const Ref<Player> player = Player::inst();
    const int number = nvInteger::Parse(player->xPackShop_id.AsString());
    nvTransform::AllHideChildsIndexOf(PackageShopGroup, Format("{0:D2}", number));
    ShowCountdown(PackageShop, true, player->xPackShop_edate.AsLong());
}

void uiLobby::OnClickPackageShop() {
    GameSnd::Play("click");
    if (const auto shop = Main::GetUI<uiPackageShop>("PackageShop"))
        shop->Open(Player::inst()->xPackShop_id.AsString());
}

void uiLobby::OnEndTimerPackShop() {
    Player::inst()->xPackShop_state.SetInt(EventState::None);
    PackageShop->SetActive(false);
}

// ---- Timed packages

void uiLobby::CheckPackageEvent() {
    if (!isVisible()) return;
    const Ref<Player> player = Player::inst();
    int state = player->WeekendPack_CheckState(true);
    m_sPackageEventID = state == OfferState::SecondStage ? "weekly_pack_pop02" : "weekly_pack_pop01";
    if (state == OfferState::SecondStage && !IsOpenActiveUI()) {
        player->WeekendPack_AutoPopup2(true);
    } else if (state == OfferState::MayStart && !IsOpenActiveUI() && Main::MayInterrupt()) {
        state = OfferState::Running;
        player->WeekendPack_SetState(state);
        OnClickPackageEvent();
        Main::CountInterruption();
    }
    const bool runs = state == OfferState::Running || state == OfferState::SecondStage;
    const Ref<Node> picture = nvTransform::AllHideChildsIndexOf(PackageEventGroup, m_sPackageEventID);
    ShowCountdown(PackageEvent, runs && picture, player->WeekendPack_GetTimer());
}

void uiLobby::CheckOffer(Node* button, const TimedOffer& offer) {
    if (!isVisible()) return;
    Player& player = *Player::inst();
    int state = (player.*offer.CheckState)(true);
    // An offer that would start while the town is busy, or after the visit's share of offers, starts another time.
    if (state == OfferState::MayStart && !IsOpenActiveUI() && Main::MayInterrupt()) {
        state = OfferState::Running;
        (player.*offer.SetState)(state);
        (this->*offer.Open)();
        Main::CountInterruption();
    }
    ShowCountdown(button, state == OfferState::Running || state == OfferState::SecondStage, (player.*offer.EndTime)());
}

void uiLobby::CheckOnePlusOneEvent() {
    CheckOffer(OnePlusOneEvent, {&Player::OnePlusOne_CheckState, &Player::OnePlusOne_SetState,
                                 &Player::OnePlusOne_GetTimer, &uiLobby::OnClickOnePlusOne});
}

void uiLobby::CheckBlackFridayEvent() {
    CheckOffer(BlackFridayEvent, {&Player::BlackFriday_CheckState, &Player::BlackFriday_SetState,
                                  &Player::BlackFriday_GetEndTimer, &uiLobby::OnClickBlackFridayPackage});
}

void uiLobby::CheckPackageMusthave() {
    CheckOffer(PackageMusthave, {&Player::MusthavePkg_CheckState, &Player::MusthavePkg_SetState,
                                 &Player::MusthavePkg_GetEndTimer, &uiLobby::OnClickMusthavePackage});
}

void uiLobby::OnClickPackageEvent() {
    GameSnd::Play("click");
    Main::OpenPackageEtc(m_sPackageEventID);
}

void uiLobby::OnClickOnePlusOne() {
    Main::OpenUI("OnePlusOne");
}

void uiLobby::OnClickBlackFridayPackage() {
    GameSnd::Play("click");
    Main::OpenPackageEtc("pack_musthave");
}

void uiLobby::OnClickMusthavePackage() {
    GameSnd::Play("click");
    Main::OpenPackageMusthave("musthave");
}

void uiLobby::OnEndTimerPackageEvent() {
    PackageEvent->SetActive(false);
}

void uiLobby::OnEndTimerOnePlusOne() {
    OnePlusOneEvent->SetActive(false);
    if (Main::IsUIVisible("OnePlusOne")) Main::GetUI<GamePopup>("OnePlusOne")->Close();
}

// ---- Events, gifts and the chat

void uiLobby::OnClickEventMergeStart() {
    GameSnd::Play("click");
    if (!Player::inst()->EventMerge_IsExpiredTimer())
        Main::OpenEventNotice("merge", Player::inst()->EventMerge_GetTimer());
    else if (EventMergeButton)
        EventMergeButton->Check();
}

void uiLobby::OnClickEventMergePackage() {
    Player::inst()->xEventMerge->Update("PkgOpen", 1);
    if (EventMergePackageButton) EventMergePackageButton->SetNew(false);
    GameSnd::Play("click");
    Main::OpenPackageEtc("event_" + Player::inst()->EventMerge_GetEventID());
}

void uiLobby::OnClickCollectEventStart() {
    Main::OpenUI("CollectEventStart");
}

void uiLobby::CheckSpecialGift() {
    const Ref<Player> player = Player::inst();
    SetActiveIfAny(SpecialGiftBox, nvNetwork::IsAvailable() && player->GetLevel() >= Main::RvInt("sgiftLv", 2) &&
                                       Main::RvBool("sgift") && !player->IsRewardedSpecialItem());
}

void uiLobby::CheckAIChat() {
    if (AIChatButton) AIChatButton->SetActive(Player::inst()->IsUnlockAIChat(true));
}

void uiLobby::CheckCheckInEvent() {
    constexpr int kFirstLevel = 5;
    if (!isVisible() || !CheckInEvent) return;
    const Ref<Player> player = Player::inst();
    CheckInEvent->SetActive(false);
    if (player->GetLevel() < kFirstLevel) return;
    m_cCheckInEvent = player->EventMerge_CheckIn();
    if (!m_cCheckInEvent || CheckInEventDays::IsDone()) return;

    CheckInEvent->SetActive(true);
    nvTransform::AllHideChildsIndexOf(CheckInEventList, m_cCheckInEvent->ID);
    CheckCheckInNew();
    if (IsOpenActiveUI() || !CheckInEventNew || !CheckInEventNew->ActiveSelf() || m_bCheckInEventPopup) return;
    if (!Main::MayInterrupt()) return;
    m_bCheckInEventPopup = true;
    OnClickCheckIn2Event();
    Main::CountInterruption();
}

void uiLobby::OnClickCheckIn2Event() {
    const auto screen = Main::GetUI<uiCheckInEvent>("CheckInEvent");
    if (!screen) return;
    GameSnd::Play("click");
    Player::inst()->EventMerge_IsExpiredTimer() ? CheckCheckInEvent() : screen->Open(m_cCheckInEvent);
}
