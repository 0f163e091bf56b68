#include "game/shell/dialogs/uiQuit.h"

#include "engine/io/Preferences.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

REGISTER_COMPONENT(uiQuit, GamePopup);

namespace {

constexpr float kLongestCloudSave = 10;

void CountStep(const std::string& code) {
    if (Player::inst()) Main::StageLog(Player::inst()->GetDefaultStage() + 1, code, 1);
}

}  // namespace

void uiQuit::Describe(Schema<uiQuit>& schema) {
    schema.Handler("OneClickExit", &uiQuit::OneClickExit)
        .Handler("OnClickMore", &uiQuit::OnClickMore)
        .Handler("OnClickBanner", &uiQuit::OnClickBanner);
}

void uiQuit::onOpen() {
    show();
    Breadcrumb("Open");
    m_bFromAgreement = false;
    Preferences::Save();
    nvStageLogMng::inst()->SendServer();
}

void uiQuit::OpenFromAgreement() {
    show();
    m_bFromAgreement = true;
}

void uiQuit::OneClickExit() {
    if (!m_bFromAgreement) {
        Main::SetLocalPush();
        CountStep("quit");
    }
    GameSnd::Play("click");
    const Ref<Player> player = Player::inst();
    if (!player) return Stage::Current().Quit();

    player->Save(false);
    player->MemSvr_UpdateState("X");
    player->OnCloudAutoSave.Subscribe(this, [](bool running) {
        if (!running) Main::Exit();
    });
    Main::StartLoading(0.85f, kLongestCloudSave);
    Invoke(kLongestCloudSave, Main::Exit);
    if (!player->CloudAutoSave()) Main::Exit();
}

void uiQuit::OnClickMore() {
    CountStep("lb33");
    Main::MoreGame();
}

void uiQuit::OnClickBanner() {
    Main::OnClickBackground();
    CountStep("lb44");
    Platform::Get<UrlOpener>().OpenStorePage("com.norva.Brackfen");
}
