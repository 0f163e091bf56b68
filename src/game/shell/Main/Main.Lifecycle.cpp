#include "engine/io/SystemClock.h"
#include "engine/ui/Input.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/online/nvLocalNotiMng.h"
#include "framework/online/nvNetwork.h"
#include "framework/services/app/nvAppUtil.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"

namespace {

constexpr float kExitDelay = 0.5f;
constexpr double kShortestAbsence = 5, kComebackAdvertPause = 30;

double SecondsSince(DateTime then) {
    return (SystemClock::Now() - then).TotalSeconds();
}

}  // namespace

void Main::OnApplicationPause(bool paused) {
    if (m_state) onApplicationBackgroundMode(paused);
}

void Main::OnApplicationFocus(bool focused) {
    if (m_state) onApplicationBackgroundMode(!focused);
}

void Main::OnApplicationQuit() {
    if (m_state) m_state->m_bQuit = true;
}

void Main::onApplicationBackgroundMode(bool background) {
    State& state = Self();
    if (std::exchange(state.m_bMode, background) == background) return;
    if (background) {
        OnBackGroundMode.Raise();
        Player::inst()->Save(false);
        PlayGamesStats::OnBackground();
        SetLocalPush();
        GameSnd::OnEnterBackgroundMusic();
        state.m_dtBackgroundTime = SystemClock::Now();
    } else {
        state.reminders.LocalPush_CancelState();
        nvLocalNotiMng::inst()->ClearDeliveredNotifications();
        GameSnd::OnEnterForegroundMusic();
        state.m_bClickBackground = false;
        state.OnReturn(SecondsSince(state.m_dtBackgroundTime));
        Player::inst()->WelcomeReward_NewSession();
        OnForeGroundMode.Raise();
    }
    CheckUpdateMemberInfo();
}

// On a desktop the store's sheet and an advert show inside the window, and a link opens beside it: nothing sends the
// game to the background and back. So the mark lasts only until the game's own screen is touched again.
void Main::OnClickBackground() {
    GameSnd::OnEnterBackgroundMusic();
    if (!inst() || std::exchange(Self().m_bClickBackground, true)) return;
    inst()->StartRoutine([]() -> Routine {
        co_await NextFrame();
        co_await Until([] {
            const Node* touched = Input::PointerWentDown() ? Input::NodeUnderPointer() : nullptr;
            return !IsBackground() || (touched && touched->IsUnder(ScreenParent()));
        });
        if (std::exchange(Self().m_bClickBackground, false)) GameSnd::OnEnterForegroundMusic();
    });
}

bool Main::IsBackground() {
    return Self().m_bClickBackground;
}

void Main::OnBackGroundAd() {
    State& state = Self();
    if (IsUIVisible("Loading") || IsUIVisible("Loading2")) {
        state.m_bClickBackground = false;
        return;
    }
    const bool online = nvNetwork::IsAvailable();
    inst()->Invoke(online ? 0 : 10, [&state] { state.OnBackGroundAdClose(); });
    StartLoading3(online ? 0 : 1, [&state] { state.OnBackGroundAdShow(); });
}

void Main::State::OnBackGroundAdShow() {
    if (std::exchange(m_bClickBackground, false)) return;
    if (SecondsSince(m_dtBackgroundTime) <= kShortestAbsence ||
        SecondsSince(m_dtBackgroundAdTime) <= kComebackAdvertPause)
        return;
    nvAdsMng::inst()->OnInterstitialAd.Subscribe(this, &State::OnBackgroundAdClosed);
    ShowInterstitial(true) ? StageLog("lb48") : OnBackgroundAdClosed("Close");
}

void Main::State::OnBackgroundAdClosed(const std::string& result) {
    if (result != "Close") return;
    OnBackGroundAdClose();
    m_dtBackgroundAdTime = SystemClock::Now();
}

void Main::State::OnBackGroundAdClose() {
    nvAdsMng::inst()->OnInterstitialAd.Unsubscribe(this);
    StopLoading3();
}

void Main::DelayCheckCloudRestore() {
    if (Player::inst()) Player::inst()->CheckCloudRestorePublic();
}

void Main::Exit() {
    if (std::exchange(Self().m_bExit, true)) return;
    Input::SetEnabled(false);
    inst()->StartRoutine([]() -> Routine {
        co_await RealSeconds(kExitDelay);
        Stage::Current().Quit();
    });
}

void Main::Restart() {
    nvAppUtil::Restart(Exit);
}
