#pragma once

#include "engine/scene/Component.h"

class nvScenePreLoad;
class uiQuit;

/// A scene on the way to the main one. It loads the next while it shows, through the preloader on its own node.
class StartupScene : public Component {
protected:
    nvScenePreLoad& Preloader();
    /// Changes to that scene as soon as it has loaded.
    void GoTo(const std::string& scene);
    /// The pages that only the start-up scenes draw, the opening's full-screen pictures, go once the next scene has
    /// been drawn for some frames without them, rather than stand all through the game.
    void OnDestroy() override;
};

/// A start-up scene that asks the player something and then goes on to the title. The back key offers to quit.
class ConsentScene : public StartupScene {
public:
    static void Describe(Schema<ConsentScene>& schema);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBackKeyClicked();

    Ref<uiQuit> QuitUI;
};
