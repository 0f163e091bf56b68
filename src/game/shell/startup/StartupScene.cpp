#include "game/shell/startup/StartupScene.h"

#include "framework/services/app/nvScenePreLoad.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/PrepareArt.h"
#include "game/shell/dialogs/uiQuit.h"

REGISTER_COMPONENT(ConsentScene, Component);

nvScenePreLoad& StartupScene::Preloader() {
    return *GetNode()->GetOrAddComponent<nvScenePreLoad>();
}

void StartupScene::GoTo(const std::string& scene) {
    Preloader().Load(scene, nullptr);
    Preloader().Show();
}

void StartupScene::OnDestroy() {
    LetArtGo(*GetNode());
}

void ConsentScene::Describe(Schema<ConsentScene>& schema) {
    schema.Field("QuitUI", &ConsentScene::QuitUI).Handler("OnBackKeyClicked", &ConsentScene::OnBackKeyClicked);
}

void ConsentScene::Awake() {
    nvBackKey::Init();
    nvBackKey::Push(GetNode());
}

void ConsentScene::Start() {
    Preloader().Load("Start", nullptr);
}

void ConsentScene::Update() {
    nvBackKey::Update();
}

void ConsentScene::OnBackKeyClicked() {
    GameSnd::Play("click");
    QuitUI->OpenFromAgreement();
}
