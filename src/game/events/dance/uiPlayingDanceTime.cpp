#include "game/events/dance/uiPlayingDanceTime.h"

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/ui/nvLoading.h"
#include "game/events/dance/DanceTables.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiPlayingDanceTime, GamePopup);

void uiPlayingDanceTime::Describe(Schema<uiPlayingDanceTime>& schema) {
    schema.Field("Background", &uiPlayingDanceTime::Background)
        .Field("TimeText", &uiPlayingDanceTime::TimeText)
        .Field("LockLoading", &uiPlayingDanceTime::LockLoading)
        .Field("StopButton", &uiPlayingDanceTime::StopButton)
        .Field("CountDownGroup", &uiPlayingDanceTime::CountDownGroup)
        .Field("CountDownText", &uiPlayingDanceTime::CountDownText)
        .Field("CountDownSec", &uiPlayingDanceTime::CountDownSec)
        .Handler("OnClickStopDanceTime", &uiPlayingDanceTime::OnClickStopDanceTime);
}

void uiPlayingDanceTime::Open(const CDanceParty& party, std::function<void()> onStart) {
    if (isVisible()) return;
    if (!m_colBackground) m_colBackground = Background->GetColor();
    show();
    Tween::KillAll(Background);
    Background->SetColor(*m_colBackground);
    LockLoading->Hide();
    StopButton->SetActive(false);
    CountDownGroup->SetActive(true);
    StartRoutine(PlayDance(party.DanceTime, party.SkipTime, std::move(onStart)));
}

Routine uiPlayingDanceTime::PlayDance(int danceSeconds, int lockedSeconds, std::function<void()> onStart) {
    for (int count = 3; count >= 0; --count) {
        CountDownText->SetText(std::to_string(count));
        co_await RealSeconds(CountDownSec);
    }

    Tween::Fade(Background, 0, 1);
    StopButton->SetActive(true);
    CountDownGroup->SetActive(false);
    if (lockedSeconds > 0) LockLoading->SetTimeOut(lockedSeconds);
    if (onStart) onStart();

    for (int left = danceSeconds; left > 0; --left) {
        TimeText->SetText(std::to_string(left));
        co_await RealSeconds(1);
    }
    nvStageLogMng::inst()->Stage("dc", Player::inst()->GetLevel(), "dc11");
    StopDance();
}

void uiPlayingDanceTime::OnClickStopDanceTime() {
    if (!LockLoading->IsShow()) StopDance();
}

void uiPlayingDanceTime::StopDance() {
    OnClose();
    Main::LobbyUI()->StopDanceTime();
    Main::OpenUI("EndDanceParty", false);
}
