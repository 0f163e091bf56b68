#include "game/events/dance/btnDanceTime.h"

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/uiDanceParty.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnDanceTime, Component);

void btnDanceTime::Describe(Schema<btnDanceTime>& schema) {
    schema.Field("NewImage", &btnDanceTime::NewImage)
        .Handler("OnClickOpenDanceTime", &btnDanceTime::OnClickOpenDanceTime);
}

void btnDanceTime::Check() {
    if (!ActiveSelf()) return;
    nvEncryptDictionary& parties = DanceSave::Parties();
    if (!nvDateTime::IsToday(parties.GetString("Date"))) {
        parties.Update("Date", nvDateTime::GetDate());
        parties.Update("Step", 0);
    }
    NewImage->SetActive(parties.GetInt("Step") == 0);
}

void btnDanceTime::OnClickOpenDanceTime() {
    Check();
    // The button is free, so only the day's first party brings presents.
    const bool first = DanceSave::Parties().Add("Step", 1) == 1;
    if (const auto draw = Main::GetUI<uiDanceParty>("DanceParty")) first ? draw->RewardItems() : draw->ClearRewards();
    NewImage->SetActive(false);
    Main::LobbyUI()->PlayDanceTime();
}
