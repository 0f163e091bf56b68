#include "game/passes/btnParade.h"

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/events/mergeevent/btnEventMergeParade.h"
#include "game/passes/btnCardAlbumParade.h"
#include "game/passes/btnShopParade.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/parades/ParadeRules.h"
#include "game/shops/parades/uiParade.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"

REGISTER_COMPONENT(btnParade, Component);
REGISTER_COMPONENT(btnCardAlbumParade, btnParade);
REGISTER_COMPONENT(btnShopParade, btnParade);
REGISTER_COMPONENT(btnEventMergeParade, btnParade);

namespace {

constexpr const char* kCardAlbum = "CardAlbum";

/// A parade's notice opens by itself only in a free town, and counts as one of the visit's interruptions.
bool MayAnnounce() {
    return Main::IsLobby() && !Main::IsOpenActiveUI() && Main::MayInterrupt();
}

}  // namespace

void btnParade::Describe(Schema<btnParade>& schema) {
    schema.Optional("EventList", &btnParade::EventList)
        .Optional("NewImage", &btnParade::NewImage)
        .Optional("EventTimer", &btnParade::EventTimer)
        .Handler("OnClickParade", &btnParade::OnClickParade)
        .Handler("OnClickShopParade", &btnParade::OnClickParade)
        .Handler("OnTimerEndParade", &btnParade::OnTimerEndParade);
}

void btnParade::ShowParade(const CParade& parade, nvEncryptDictionary& saved, const char* notice) {
    if (saved.GetInt("PopUp") == 1 && MayAnnounce()) {
        saved.Update("PopUp", 2);
        Player::inst()->Save();
        Main::OpenEventNotice(notice ? notice : parade.ID, saved.GetLong("Timer"));
        Main::CountInterruption();
    }
    if (saved.GetInt("PopUp") != 2) return;
    SetActive(true);
    if (EventTimer) EventTimer->SetTimer(saved.GetLong("Timer"));
    if (NewImage) NewImage->SetActive(saved.GetInt("Step") < 2);
    nvTransform::AllHideChildsIndexOf(EventList, parade.ID);
}

void btnParade::Check() {
    SetActive(false);
    Player& player = *Player::inst();
    CheckParadeReset();
    if (const CParade* parade = ParadeRules::SelectWeekly(*player.xParade, player.GetLevel(), player.IsIAPUser()))
        ShowParade(*parade, *player.xParade, nullptr);
}

void btnParade::CheckParadeReset() {
    nvEncryptDictionary& saved = *Player::inst()->xParade;
    if (saved.GetLong("Timer") != 0 && ParadeRules::IsTimeUp(saved)) saved.RemoveAll();
}

void btnParade::OnClickParade() {
    Main::OpenUI("Parade");
}

// ---- The card album's parade

void btnCardAlbumParade::Check() {
    SetActive(false);
    Player& player = *Player::inst();
    const Ref<nvUIEventCenter> events = nvUIEventCenter::inst();
    nvUIEvent* album = events ? events->GetEvent(kCardAlbum) : nullptr;
    const bool plays = album && events->IsPlayEvent(kCardAlbum) && events->IsBuyPackage(kCardAlbum);
    const std::string theme = plays ? album->xTheme.AsString() : std::string();
    if (const CParade* parade = ParadeRules::SelectCardAlbum(*player.xCardAlbumParade, player.GetLevel(), plays, theme))
        ShowParade(*parade, *player.xCardAlbumParade, parade->ID.c_str());
}

void btnCardAlbumParade::OnClickParade() {
    GameSnd::Play("click");
    if (const auto screen = Main::GetUI<uiParade>("Parade")) screen->Open(Player::inst()->xCardAlbumParade);
}

// ---- A floor's parade

bool btnShopParade::isActive() {
    nvEncryptDictionary& saved = *Player::inst()->xShopParade;
    if (ParadeRules::IsCleared(saved) || ParadeRules::IsTimeUp(saved)) return false;
    const CParade* parade = GameDataManager::inst()->ParadeManager->GetParade(saved.GetString("ID"));
    if (!parade) return false;
    ShowParade(*parade, saved, "parade_shop");
    return true;
}

void btnShopParade::Check() {
    SetActive(false);
    if (isActive()) return;
    Player& player = *Player::inst();
    if (ParadeRules::OfferFloor(*player.xShopParade, player.GetFloor())) isActive();
}

void btnShopParade::OnClickParade() {
    Main::OpenUI("ParadeShop");
}

// ---- The merge event's parade

void btnEventMergeParade::Check() {
    SetActive(false);
    Player& player = *Player::inst();
    const int state = player.EventMerge_CheckState(true);
    nvEncryptDictionary& saved = *player.xEventMerge;
    const bool running =
        state == EventMergeState::Ready || state == EventMergeState::Start || state == EventMergeState::End;
    const CParade* parade = player.EventMerge_GetParade();
    if (!running || !parade || saved.GetInt("ParadeState") == 1 || player.EventMerge_IsExpiredTimer()) return;
    if (saved.GetInt("ParadePopUp") == 0 && MayAnnounce()) {
        saved.Update("ParadePopUp", 1);
        Player::inst()->Save();
        Main::OpenUI("ParadeSeason");
        Main::CountInterruption();
    }
    SetActive(true);
    if (const CEventMerge* event = player.EventMerge_GetEvent())
        nvTransform::AllHideChildsIndexOf(EventList, event->ID);
    if (EventTimer) EventTimer->SetTimer(player.EventMerge_GetTimer());
    if (NewImage) NewImage->SetActive(saved.GetInt("Step") < 2);
}

void btnEventMergeParade::OnClickParade() {
    if (Player::inst()->EventMerge_IsExpiredTimer()) return Check();
    Main::OpenUI("ParadeSeason");
}
