#include "game/events/collect/uiEventStart.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiEventStart, GamePopup);
REGISTER_COMPONENT(uiEventEnd, uiEventStart);

void uiEventStart::Describe(Schema<uiEventStart>& schema) {
    schema.Field("TitleText", &uiEventStart::TitleText)
        .Field("HelpText", &uiEventStart::HelpText)
        .Field("EventImage", &uiEventStart::EventImage)
        .Field("EventTimer", &uiEventStart::EventTimer)
        .Optional("TitleList", &uiEventStart::TitleList)
        .Handler("OnClickClose", &uiEventStart::OnClickClose)
        .Handler("OnClickStart", &uiEventStart::OnClickStart);
}

void uiEventStart::Open() {
    show();
    const CollectEventRun& run = CollectEventRun::First();
    const std::string id = run.Id().AsString();
    nvTransform::AllHideChildsIndexOf(TitleList, id);
    TitleText->SetTextKey(run.TitleKey());
    HelpText->SetText(Format(nvLangMng::GetText("HELP_EVENT_HOWTO"), nvLangMng::GetText("CEVENTNAME_" + id)));
    EventImage->SetSprite(Main::GetSprite(id));
    EventTimer->SetTimer(run.EndDate().AsLong());
    if (m_bMarkFound && run.HasRow()) Player::inst()->CheckMergeFindFlag(run.BadgeChain(), run.Number());
}

void uiEventStart::OnClickClose() {
    if (CollectEventRun::First().State().AsInt() == EventState::Ready) return;
    OnClose();
}

void uiEventStart::OnClickStart() {
    OnClose();
    StartCollectEvent(CollectEventRun::First().State(), [] { CollectEventRun::First().RunLifecycleStep(); });
}

void StartCollectEvent(nvEncrypt& state, void (*boardStep)()) {
    if (state.AsInt() == EventState::Ready) {
        state.SetInt(EventState::Start);
        Player::inst()->Save();
    }
    if (Main::IsUIVisible("Lobby")) {
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) return lobby->OnClickMerge();
    }
    boardStep();
}
