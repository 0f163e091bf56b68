#include "game/orders/tiles/mgCooltimeZero.h"

#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/popups/ui_CooltimeZero.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(mgCooltimeZero, Component);

namespace {

Ref<ui_CooltimeZero> Popup() {
    return Main::GetUI<ui_CooltimeZero>("CooltimeZero");
}

}  // namespace

void mgCooltimeZero::Describe(Schema<mgCooltimeZero>& schema) {
    schema.Handler("OnClickEffect", &mgCooltimeZero::OnClickEffect)
        .Handler("OnTimerFinish", &mgCooltimeZero::OnTimerFinish);
}

void mgCooltimeZero::CheckEvent() {
    Board().CooltimeZero_Refresh();
    const bool running = Player::inst()->CooltimeZero_IsActive();
    if (running && !ActiveSelf()) {
        PopIn();
        RefreshTimer();
        Board().AutoAlignQuest();
    } else if (!running && ActiveSelf()) {
        SetActive(false);
        Board().AutoAlignQuest();
    }
    if (!running) CheckPopUp();
}

void mgCooltimeZero::CheckPopUp() {
    const Ref<Player> player = Player::inst();
    if (Board().IsOpenActiveUI() || !player->CooltimeZero_IsAvailable()) return;
    if (nvDateTime::IsToday(player->xCooltimeZero->GetString("Date", ""))) return;
    const Ref<ui_CooltimeZero> popup = Popup();
    if (!popup || popup->isVisible()) return;
    GameSnd::Play("click");
    popup->Open(Owned(this, [this] { OnOfferClosed(); }), false);
}

void mgCooltimeZero::OnOfferClosed() {
    Player::inst()->CooltimeZero_Init();
    Board().CooltimeZero_Refresh();
    PopIn();
    RefreshTimer();
    Board().AutoAlignQuest(false, GetNode(), 0.5f, Owned(this, [this] { Board().CooltimeZero_Effect(); }));
}

void mgCooltimeZero::RefreshTimer() {
    const int64_t end = Player::inst()->xCooltimeZero->GetLong("Timer");
    if (end <= 0) return;
    if (const Ref<nvHourTimer> timer = GetComponentInChildren<nvHourTimer>(Inactive::Include)) timer->SetTimer(end);
}

void mgCooltimeZero::OnClickEffect() {
    GameSnd::Play("click");
    if (const Ref<ui_CooltimeZero> popup = Popup())
        popup->Open(Owned(this, [this] { Board().CooltimeZero_Effect(); }), true);
}

void mgCooltimeZero::OnTimerFinish() {
    Leave();
    Board().CooltimeZero_Refresh();
}
