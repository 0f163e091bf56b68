#include "game/events/mergeevent/btnEventMergePackage.h"

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnEventMergePackage, Component);

namespace {
/// "Package2": 0 the package was never offered, 1 it was, 9 it is sold out.
constexpr int kNeverOffered = 0, kOffered = 1, kSoldOut = 9;

std::string PackageId() {
    return "event_" + Player::inst()->EventMerge_GetEventID();
}
}  // namespace

void btnEventMergePackage::Describe(Schema<btnEventMergePackage>& schema) {
    schema.Optional("EventList", &btnEventMergePackage::EventList)
        .Optional("NewImage", &btnEventMergePackage::NewImage)
        .Optional("EventTimer", &btnEventMergePackage::EventTimer)
        .Handler("OnClick", &btnEventMergePackage::OnClick);
}

void btnEventMergePackage::Check() {
    Player& player = *Player::inst();
    nvEncryptDictionary& saved = *player.xEventMerge;
    const CEventMerge* event = player.EventMerge_GetEvent();
    const bool plays = event && saved.GetInt("State") == EventMergeState::Start && !player.EventMerge_IsAllClear() &&
                       !player.EventMerge_IsExpiredTimer() && saved.GetInt("Package2") != kSoldOut;
    SetActive(plays);
    if (!plays) return;

    if (saved.GetInt("Package2") == kNeverOffered && Main::IsLobby() && !Main::IsOpenActiveUI() &&
        Main::MayInterrupt()) {
        saved.Update("Package2", kOffered);
        GameSnd::Play("click");
        if (Main::OpenPackageEtc(PackageId())) Main::CountInterruption();
    }
    nvTransform::AllHideChildsIndexOf(EventList, event->ID);
    SetNew(saved.GetInt("PkgOpen") == 0);
    if (EventTimer) EventTimer->SetTimer(player.EventMerge_GetTimer());
}

void btnEventMergePackage::SetNew(bool on) {
    if (NewImage) NewImage->SetActive(on);
}

void btnEventMergePackage::OnClick() {
    GameSnd::Play("click");
    Player& player = *Player::inst();
    player.xEventMerge->Update("PkgOpen", 1);
    SetNew(false);
    if (player.EventMerge_IsExpiredTimer() || !Main::OpenPackageEtc(PackageId())) Check();
}
