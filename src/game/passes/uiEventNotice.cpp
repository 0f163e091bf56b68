#include "game/passes/uiEventNotice.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/parades/uiParade.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(eventNoticeMergeSeason, Component);
REGISTER_COMPONENT(uiEventNotice, GamePopup);

namespace {
void ShowPiece(Image* image, const nvItemPtr& item) {
    if (image && item) image->SetSprite(Main::GetSprite(item->ToString(), true));
}
}  // namespace

void eventNoticeMergeSeason::Describe(Schema<eventNoticeMergeSeason>& schema) {
    schema.Optional("EventList", &eventNoticeMergeSeason::EventList)
        .Optional("Item1Image", &eventNoticeMergeSeason::Item1Image)
        .Optional("Item2Image", &eventNoticeMergeSeason::Item2Image)
        .Optional("FinishImage", &eventNoticeMergeSeason::FinishImage)
        .Optional("TitleText", &eventNoticeMergeSeason::TitleText);
}

void eventNoticeMergeSeason::Open() {
    const CEventMerge* event = Player::inst()->EventMerge_GetEvent();
    if (!event) return;
    nvTransform::AllHideChildsIndexOf(EventList, event->ID);
    ShowPiece(Item1Image, event->xItem);
    ShowPiece(Item2Image, event->xItem);
    ShowPiece(FinishImage, event->xMission);
    if (TitleText)
        TitleText->SetText(Format(nvLangMng::GetText("EVENT_TITLE"), nvLangMng::GetText("BOOK_" + event->ID)));
}

void uiEventNotice::Describe(Schema<uiEventNotice>& schema) {
    schema.Field("EventList", &uiEventNotice::EventList)
        .Optional("TitleList", &uiEventNotice::TitleList)
        .Handler("OnClickEventMerge", &uiEventNotice::OnClickEventMerge)
        .Handler("OnClickParade", &uiEventNotice::OnClickParade);
}

void uiEventNotice::Open(const std::string& eventKey, int64_t endTime) {
    if (isVisible()) return;
    const Ref<Node> shown = nvTransform::AllHideChildsIndexOf(EventList, eventKey.empty() ? "-" : eventKey);
    if (!shown) return;
    if (TitleList) nvTransform::AllHideChildsIndexOf(TitleList, eventKey);
    show();
    Breadcrumb("Open");
    m_sEvent = eventKey;
    if (const auto timers = shown->GetComponentsInChildren<nvHourTimer>(); !timers.empty())
        timers.front()->SetTimer(endTime);
    if (eventKey == "merge" || eventKey == "season") {
        if (const auto panel = shown->GetComponentInChildren<eventNoticeMergeSeason>()) panel->Open();
    }
}

void uiEventNotice::OnClickEventMerge() {
    GameSnd::Play("click");
    Close();
    Player& player = *Player::inst();
    if (player.EventMerge_IsAllClear()) return;
    const Ref<uiLobby> lobby = Main::LobbyUI();
    if (!Main::IsLobby() || !lobby) return Main::OpenUI("EventMerge");
    if (const auto board = Main::MergeUI()) board->SetEventMergePopup();
    lobby->OnClickMerge();
}

void uiEventNotice::OnClickParade() {
    GameSnd::Play("click");
    Close();
    if (m_sEvent == "parade_shop") return Main::OpenUI("ParadeShop", false);
    const auto screen = Main::GetUI<uiParade>("Parade");
    if (!screen) return;
    const Player& player = *Player::inst();
    screen->Open(m_sEvent == player.xCardAlbumParade->GetString("ID") ? player.xCardAlbumParade : player.xParade);
}
