#include "game/devtools/uiTestMode.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Dropdown.h"
#include "framework/foundation/files/nvStorage.h"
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
        .Optional("PlaceSelectBox", &uiTestMode::PlaceSelectBox)
        .Handler("OnClickRivetkit", &uiTestMode::OnClickRivetkit)
        .Handler("OnClickCharacterAllOpen", &uiTestMode::OnClickCharacterAllOpen)
        .Handler("OnClickStageList", &uiTestMode::OnClickStageList)
        .Handler("OnSelectPlace", &uiTestMode::OnSelectPlace)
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
    if (PlaceSelectBox) {
        PlaceSelectBox->SetOptions({});
        PlaceSelectBox->OnValueChanged.Subscribe(this, &uiTestMode::OnSelectPlace);
    }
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

void uiTestMode::OnClickRivetkit() {
    GameSnd::Play("click");
    Main::Confirm(nvLangMng::GetText("TEST_OLD_RIVETKIT_ASK"), Owned(this, [](const std::string& answer) {
                      Log::Info("test mode: the server's settings as defaults: {}", answer);
                  }));
}

void uiTestMode::OnClickCharacterAllOpen() {
    GameSnd::Play("click");
    Main::Confirm(nvLangMng::GetText("TEST_OLD_CHARACTERS_ASK"), Owned(this, [](const std::string& answer) {
                      if (answer != "OK") return;
                      // No character of the town waits to be unlocked: every one is open from the start.
                      Main::Alert("#TEST_OLD_CHARACTERS_DONE");
                      ServerLog("캐릭터 전체 오픈");
                  }));
}

std::string uiTestMode::StageListBody(std::string reply) {
    return Strings::Replace(reply, ":=LV_LIST`json=", "");
}

void uiTestMode::OnClickStageList() {
    GameSnd::Play("click");
    nvRivetMng::inst()->ServerGet("stage_list", Owned(this, [this](const HttpReply& reply) {
                                      if (!reply) return Log::Warning("test mode: the stage list did not come");
                                      OnStageRecv(*reply);
                                  }));
}

void uiTestMode::OnStageRecv(const std::string& reply) {
    nvStorage::SaveFile("Stages/stage_list.json", StageListBody(reply));
    ServerLog("스테이지 목록");
}

void uiTestMode::OnSelectPlace(int index) {
    Log::Info("test mode: place {}", index);
}
