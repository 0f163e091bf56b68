#include "game/passes/uiPassCenter.h"

#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiPassCenter, GamePopup);

void uiPassCenter::Describe(Schema<uiPassCenter>& schema) {
    schema.Field("CheckInNew", &uiPassCenter::CheckInNew)
        .Field("CheckInAdNew", &uiPassCenter::CheckInAdNew)
        .Field("LevelNew", &uiPassCenter::LevelNew)
        .Field("MergeNew", &uiPassCenter::MergeNew)
        .Field("MakeNew", &uiPassCenter::MakeNew)
        .Field("CheckInPass", &uiPassCenter::CheckInPass)
        .Field("LevelPass", &uiPassCenter::LevelPass)
        .Field("MergePass", &uiPassCenter::MergePass)
        .Field("MissionPass", &uiPassCenter::MissionPass)
        .Field("Money", &uiPassCenter::Money);
}

void uiPassCenter::Open() {
    if (!Player::inst()) return;
    show();
    for (const char* code : {"checkin", "level", "merge", "mission"}) CheckNew(code);
}

void uiPassCenter::CheckNew(const std::string& code) {
    const int rewards = uiLobby::IsCheckNewPassReward(code);
    if (code == "checkin") {
        CheckInNew->SetActive(rewards == 1);
        CheckInAdNew->SetActive(rewards == 2);
    } else if (code == "level") {
        LevelNew->SetActive(rewards > 0);
    } else if (code == "merge") {
        MergeNew->SetActive(rewards > 0);
    } else if (code == "mission") {
        MakeNew->SetActive(rewards > 0);
    }
}

uiPass* uiPassCenter::GetPass(const std::string& code) const {
    if (code == "checkin") return CheckInPass.Get();
    if (code == "level") return LevelPass.Get();
    if (code == "merge") return MergePass.Get();
    if (code == "mission") return MissionPass.Get();
    return nullptr;
}

void uiPassCenter::OnBuyPass() {
    for (const char* code : {"checkin", "level", "merge", "mission"}) CheckNew(code);
}

void uiPassCenter::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Player::inst()->Save();
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) {
        lobby->OnShow();
        lobby->CheckPassNew();
    }
}
