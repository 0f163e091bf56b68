#include "game/devtools/uiTestMode.h"

#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(uiTestMode, GamePopup);

namespace {

constexpr const char* kLogCategory = "테스트";

void ServerLog(const std::string& text) {
    nvRivetMng::inst()->SendLog(kLogCategory, text);
}

}  // namespace

void uiTestMode::Describe(Schema<uiTestMode>& schema) {
    schema.Optional("mDevelGroup", &uiTestMode::mDevelGroup)
        .Handler("OnClickDataInit", &uiTestMode::OnClickDataInit)
        .Handler("OnClickLikeInit", &uiTestMode::OnClickLikeInit)
        .Handler("OnClickFreeRefill", &uiTestMode::OnClickFreeRefill)
        .Handler("OnClickMoneyRefill", &uiTestMode::OnClickMoneyRefill)
        .Handler("OnClickTestModeOff", &uiTestMode::OnClickTestModeOff)
        .Handler("OnClick", &uiTestMode::OnClick)
        .Handler("OnBackKeyClicked", &uiTestMode::OnBackKeyClicked);
}

void uiTestMode::Start() {
    SetActiveIfAny(mDevelGroup, Platform::Get<Device>().IsEditor());
}

void uiTestMode::OnClickDataInit() {
    const std::string likes = Preferences::GetString("NormalLike");
    Preferences::DeleteAll();
    Preferences::SetString("NormalLike", likes);
    Preferences::Save();
    // What is in memory must not bring the wiped data back before the game starts again.
    nvEncryptDBMng::HoldUntilRestart();
    GameSnd::Play("click");
    Main::Alert("#TEST_OLD_WIPED");
    ServerLog("데이타 초기화");
}

void uiTestMode::OnClickLikeInit() {
    GameSnd::Play("click");
    Main::Confirm(nvLangMng::GetText("TEST_OLD_LIKES_ASK"), Owned(this, [](const std::string& answer) {
                      if (answer != "OK") return;
                      Player::inst()->AllClearLike();
                      ServerLog("좋아요 초기화");
                  }));
}

void uiTestMode::OnClickFreeRefill() {
    GameSnd::Play("click");
    ServerLog("100,000골드 리필");
}

void uiTestMode::OnClickMoneyRefill() {
    GameSnd::Play("click");
    ServerLog("100,000머니 리필");
}

void uiTestMode::OnClickTestModeOff() {
    GameSnd::Play("click");
    hide();
}

void uiTestMode::OnClick() {
    Scenes::Load("Opening");
}
