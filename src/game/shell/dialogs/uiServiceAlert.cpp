#include "game/shell/dialogs/uiServiceAlert.h"

#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiServiceAlert, GamePopup);

void uiServiceAlert::Describe(Schema<uiServiceAlert>& schema) {
    schema.Field("CloseButton", &uiServiceAlert::CloseButton)
        .Field("Timer", &uiServiceAlert::Timer)
        .Field("ContentText", &uiServiceAlert::ContentText)
        .Handler("OnClickOK", &uiServiceAlert::OnClickOK);
}

void uiServiceAlert::Open(ServiceState state, int64_t seconds) {
    static constexpr const char* kKeys[] = {"",         "GAME_UPDATE", "GAME_UPDATE", "GAME_CHECKING", "GAME_CHECKING",
                                            "REINSTALL"};
    show();
    m_eState = state;
    CloseButton->SetActive(!isForce());
    state == ServiceState::None ? ContentText->SetText("") : ContentText->SetTextKey(kKeys[static_cast<int>(state)]);

    const bool countsDown = (state == ServiceState::Checking || state == ServiceState::ForceChecking) && seconds > 0;
    Timer->SetActive(countsDown);
    if (countsDown) Timer->GetComponentInChildren<nvHourTimer>()->AddTimer(seconds);
    GameSnd::Play("alert");
}

bool uiServiceAlert::isForce() const {
    using enum ServiceState;
    return m_eState == ForceUpdate || m_eState == ForceChecking || m_eState == ReInstall;
}

void uiServiceAlert::OnClose() {
    if (!isForce()) GamePopup::OnClose();
}

void uiServiceAlert::OnClickOK() {
    GameSnd::Play("click");
    switch (m_eState) {
        case ServiceState::None: break;
        case ServiceState::Checking: Close(); break;
        case ServiceState::ForceChecking: Main::Exit(); break;
        default: Main::AppUpdate(); Main::Exit();
    }
}
