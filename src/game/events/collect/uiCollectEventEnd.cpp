#include "game/events/collect/uiCollectEventEnd.h"

#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/events/collect/CollectEventUnclaimed.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(CollectEventEndScreen, GamePopup);
REGISTER_COMPONENT(uiCollectEventEnd, CollectEventEndScreen);
REGISTER_COMPONENT(uiCollectEvent2End, CollectEventEndScreen);

void CollectEventEndScreen::Describe(Schema<CollectEventEndScreen>& schema) {
    schema.Field("RewardGroup", &CollectEventEndScreen::RewardGroup)
        .Optional("Money", &CollectEventEndScreen::Money)
        .Handler("OnClickEndEvent", &CollectEventEndScreen::OnClickEndEvent);
}

void CollectEventEndScreen::Open() {
    if (m_bGranting) return;
    show();
    if (Money) Money->SetActive(false);
    Dress();
    CollectEventUnclaimed::Show(RewardGroup, CollectEventUnclaimed::Collect(Run()));
}

void CollectEventEndScreen::OnClickEndEvent() {
    if (m_bGranting) return;
    const auto claims = CollectEventUnclaimed::Collect(Run());
    CollectEventUnclaimed::Show(RewardGroup, claims);
    Run().State().SetInt(EventState::End);
    Player::inst()->Save();
    if (!CollectEventUnclaimed::Grant(*this, claims, RewardGroup, Money, [this] { endEvent(); })) return endEvent();
    m_bGranting = true;
    GameSnd::Play("click");
}

void CollectEventEndScreen::endEvent() {
    m_bGranting = false;
    OnClose();
    Run().State().SetInt(EventState::End);
    if (Main::IsUIVisible("Merge")) Run().RunLifecycleStep();
}

void CollectEventEndScreen::Close() {
    if (!isVisible()) return;
    Main::ExceptionLog("uiResultPlace::Close");
    hide();
    if (Money) Money->SetActive(false);
}

const CollectEventRun& uiCollectEventEnd::Run() const {
    return CollectEventRun::First();
}

void uiCollectEvent2End::Describe(Schema<uiCollectEvent2End>& schema) {
    schema.Optional("ContentList", &uiCollectEvent2End::ContentList);
}

const CollectEventRun& uiCollectEvent2End::Run() const {
    return CollectEventRun::Second();
}

void uiCollectEvent2End::Dress() {
    nvTransform::AllHideChildsIndexOf(ContentList, CollectEvent2Type(Run().Id().AsString()));
}

std::string CollectEvent2Type(const std::string& eventId) {
    return eventId == "fevertime" ? "fevertime" : "constellation";
}
