#include "game/town/uiLobby/uiLobby.h"
#include "engine/animation/Rig.h"
#include "engine/ui/Image.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/account/btnRanking.h"
#include "game/events/cardalbum/album/btnCardAlbumHolder.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/dance/DanceParty.h"
#include "game/events/dance/btnDanceTime.h"
#include "game/events/mergeevent/btnEventMerge.h"
#include "game/events/mergeevent/btnEventMergePackage.h"
#include "game/events/mergeevent/btnEventMergeParade.h"
#include "game/passes/btnAdCross.h"
#include "game/passes/btnBeginnerPass.h"
#include "game/passes/btnCardAlbumParade.h"
#include "game/passes/btnCheckIn30Pass.h"
#include "game/passes/btnEventBrand.h"
#include "game/passes/btnOnePlusOnePackage.h"
#include "game/passes/btnPackage.h"
#include "game/passes/btnParade.h"
#include "game/passes/btnSeasonPass.h"
#include "game/passes/btnShopPackage.h"
#include "game/passes/btnShopParade.h"
#include "game/passes/btnVipPackage.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

/// Refreshes those of the buttons that the screen has, in order.
void CheckEach(const auto&... buttons) {
    ((buttons ? void(buttons->Check()) : void()), ...);
}

}  // namespace

void uiLobby::DescribeButtons(Schema<uiLobby>& schema) {
    schema.Field("BookNew", &uiLobby::BookNew)
        .Optional("RouletteNew", &uiLobby::RouletteNew)
        .Optional("PassCenterButton", &uiLobby::PassCenterButton)
        .Optional("PassNew", &uiLobby::PassNew)
        .Optional("PassAdNew", &uiLobby::PassAdNew)
        .Optional("CheckInEventNew", &uiLobby::CheckInEventNew)
        .Optional("SNSRewardNew", &uiLobby::SNSRewardNew)
        .Optional("AIChatNew", &uiLobby::AIChatNew)
        .Optional("AIChatButton", &uiLobby::AIChatButton)
        .Field("UIEventList", &uiLobby::UIEventList)
        .Field("ShopPackageList", &uiLobby::ShopPackageList)
        .Field("EventBrandList", &uiLobby::EventBrandList)
        .Field("SeasonPassList", &uiLobby::SeasonPassList)
        .Field("CheckIn30PassList", &uiLobby::CheckIn30PassList)
        .Optional("SpecialGiftBox", &uiLobby::SpecialGiftBox)
        .Optional("CollectEvent", &uiLobby::CollectEvent)
        .Optional("CollectEventImage", &uiLobby::CollectEventImage)
        .Optional("CollectEventRig", &uiLobby::CollectEventRig)
        .Optional("LevelUpEvent", &uiLobby::LevelUpEvent)
        .Optional("LevelUpEventImage", &uiLobby::LevelUpEventImage)
        .Optional("CheckInEvent", &uiLobby::CheckInEvent)
        .Optional("CheckInEventList", &uiLobby::CheckInEventList)
        .Field("PackageShop", &uiLobby::PackageShop)
        .Field("PackageShopGroup", &uiLobby::PackageShopGroup)
        .Field("PackageEvent", &uiLobby::PackageEvent)
        .Field("PackageEventGroup", &uiLobby::PackageEventGroup)
        .Field("OnePlusOneEvent", &uiLobby::OnePlusOneEvent)
        .Field("BlackFridayEvent", &uiLobby::BlackFridayEvent)
        .Field("PackageMusthave", &uiLobby::PackageMusthave)
        .Optional("ParadeSeasonEvent", &uiLobby::ParadeSeasonEvent)
        .Optional("ParadeButton", &uiLobby::ParadeButton)
        .Optional("ShopParadeButton", &uiLobby::ShopParadeButton)
        .Optional("CardAlbumParadeButton", &uiLobby::CardAlbumParadeButton)
        .Optional("EventMergeButton", &uiLobby::EventMergeButton)
        .Optional("EventMergePackageButton", &uiLobby::EventMergePackageButton)
        .Optional("EventMergeParadeButton", &uiLobby::EventMergeParadeButton)
        .Optional("VipPackageButton", &uiLobby::VipPackageButton)
        .Optional("OnePlusOnePackageButton", &uiLobby::OnePlusOnePackageButton)
        .Optional("PackageAnniversary01Button", &uiLobby::PackageAnniversary01Button)
        .Optional("PackageAnniversary02Button", &uiLobby::PackageAnniversary02Button)
        .Optional("BeginnerPassButton", &uiLobby::BeginnerPassButton)
        .Optional("RankingButton", &uiLobby::RankingButton)
        .Optional("AdCrossButton", &uiLobby::AdCrossButton)
        .Optional("CardAlbumHolder", &uiLobby::CardAlbumHolder)
        .Handler("OnClickPackageShop", &uiLobby::OnClickPackageShop)
        .Handler("OnClickPackageEvent", &uiLobby::OnClickPackageEvent)
        .Handler("OnClickOnePlusOne", &uiLobby::OnClickOnePlusOne)
        .Handler("OnClickBlackFridayPackage", &uiLobby::OnClickBlackFridayPackage)
        .Handler("OnClickMusthavePackage", &uiLobby::OnClickMusthavePackage)
        .Handler("OnClickEventMergeStart", &uiLobby::OnClickEventMergeStart)
        .Handler("OnClickEventMergePackage", &uiLobby::OnClickEventMergePackage)
        .Handler("OnClickCollectEventStart", &uiLobby::OnClickCollectEventStart)
        .Handler("OnClickCheckIn2Event", &uiLobby::OnClickCheckIn2Event)
        .Handler("CheckBlackFridayEvent", &uiLobby::CheckBlackFridayEvent)
        .Handler("CheckPackageMusthave", &uiLobby::CheckPackageMusthave)
        .Handler("OnEndTimerPackShop", &uiLobby::OnEndTimerPackShop)
        .Handler("OnEndTimerOnePlusOne", &uiLobby::OnEndTimerOnePlusOne)
        .Handler("OnEndTimerPackageEvent", &uiLobby::OnEndTimerPackageEvent)
        .Handler("OnTimerEndParadeSeason", &uiLobby::OnTimerEndParadeSeason)
        .Handler("OnTimerEndParade", &uiLobby::OnTimerEndParade)
        .Handler("OnTimerEndCardAlbumParade", &uiLobby::OnTimerEndCardAlbumParade);
}

// An offer that opens joins the back-key stack and so holds back the later ones: the order is their priority.
void uiLobby::OnShow() {
    const Ref<Player> player = Player::inst();
    show();
    PlayGamesStats::OnLobbyOpened();
    playLobbyMusic();
    // First, because a countdown can only be set while it shows.
    editdeco_setVisibleMenu(true);

    CheckRouletteNew();
    CheckBookNew();
    CheckPassNew();
    CheckSNSRewardNew();
    CheckAIChatNew();
    Main::ShowBanner();
    ShopParticle->SetActive(false);

    CheckEach(EventMergeButton, EventMergePackageButton, EventMergeParadeButton);
    CheckTimedEventButtons();
    CheckEach(ParadeButton, ShopParadeButton, CardAlbumParadeButton, VipPackageButton, OnePlusOnePackageButton,
              PackageAnniversary01Button, PackageAnniversary02Button, BeginnerPassButton);
    CheckSpecialGift();
    CheckPackageShop();
    CheckPackageEvent();
    CheckOnePlusOneEvent();
    CheckBlackFridayEvent();
    CheckPackageMusthave();
    CheckAutoCat();
    CheckAIChat();
    CheckManagerReward();
    Main::CheckUpdateMemberInfo();
    BookGauge->SetGauge(static_cast<float>(player->GetBookFindItemNum()));
    player->SetLobbyVisit(true);
    CheckListedButtons();
    SetActiveIfAny(DanceParty, false);
    CheckEach(DanceTimeButton);
    CheckCheckInEvent();

    StartMode();
    CheckEach(RankingButton, AdCrossButton, CardAlbumHolder);
    if (const Ref<nvUIEventCenter> events = nvUIEventCenter::inst()) events->CheckButtonList(UIEventList, true);
    RestoreRewardQueueOnce();
}

void uiLobby::StartMode() {
    if (m_enumMode == LobbyMode::DanceParty) {
        PlayDanceTime();
    } else if (m_enumMode == LobbyMode::Build && Player::inst()->GetLevel() > 0) {
        StartRoutine(OnBuildMode());
    }
}

void uiLobby::CheckTimedEventButtons() {
    const Ref<Player> player = Player::inst();
    const bool collects = player->CEvt_state.AsInt() > EventState::Ready;
    if (ShowCountdown(CollectEvent, collects, player->CEvt_edate.AsLong())) {
        if (CollectEventRig)
            player->CEvtChangeRig(CollectEventRig);
        else
            CollectEventImage->SetSprite(Main::GetSprite(player->CEvt_id.AsString()));
    }

    const int levelUpState = player->LvUpEvt_state.AsInt();
    if (ShowCountdown(LevelUpEvent, levelUpState >= EventState::Ready, player->LvUpEvt_edate.AsLong())) {
        LevelUpEventImage->SetSprite(Main::GetSprite(player->LvUpEvt_id.AsString()));
        if (levelUpState == EventState::Ready && !IsOpenActiveUI()) OnClickOpenUI("LevelUpEventStart");
    }
}

void uiLobby::CheckListedButtons() {
    const auto check = [](const auto& records, auto button) {
        for (const auto& record : records)
            if (record.*button) (record.*button)->Check(record);
    };
    check(ShopPackageList, &CButtonShopPackage::Package);
    check(EventBrandList, &CButtonEventBrand::Brand);
    check(SeasonPassList, &CButtonSeasonPass::Pass);
    check(CheckIn30PassList, &CButtonCheckIn30Pass::Pass);
}

void uiLobby::CheckVipPkg() {
    CheckEach(VipPackageButton);
}

void uiLobby::CheckOnePlusOnePkg() {
    CheckEach(OnePlusOnePackageButton);
}

void uiLobby::CheckAnniversaryPkg1() {
    CheckEach(PackageAnniversary01Button);
}

void uiLobby::CheckAnniversaryPkg2() {
    CheckEach(PackageAnniversary02Button);
}

void uiLobby::OnTimerEndParadeSeason() {
    SetActiveIfAny(ParadeSeasonEvent, false);
    if (EventMergeParadeButton) EventMergeParadeButton->OnTimerEndParade();
}

void uiLobby::OnTimerEndParade() {
    if (ParadeButton) ParadeButton->OnTimerEndParade();
}

void uiLobby::OnTimerEndCardAlbumParade() {
    if (CardAlbumParadeButton) CardAlbumParadeButton->OnTimerEndParade();
}
