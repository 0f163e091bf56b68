#include "game/events/mergeevent/btnEventMerge.h"

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(btnEventMerge, Component);

void btnEventMerge::Describe(Schema<btnEventMerge>& schema) {
    schema.Optional("EventList", &btnEventMerge::EventList)
        .Optional("NewImage", &btnEventMerge::NewImage)
        .Optional("EventTimer", &btnEventMerge::EventTimer);
}

void btnEventMerge::Check() {
    Player& player = *Player::inst();
    const int state = player.EventMerge_CheckState();
    const CEventMerge* event = player.EventMerge_GetEvent();
    const bool shows = event && (state == EventMergeState::Ready || state == EventMergeState::Start);
    SetActive(shows);
    if (!shows) return;
    nvTransform::AllHideChildsIndexOf(EventList, event->ID);
    if (EventTimer) EventTimer->SetTimer(player.EventMerge_GetTimer());
    // Pieces that the board collected wait in the stock.
    if (NewImage) NewImage->SetActive(player.xEventMerge->IsNum("__"));
}
