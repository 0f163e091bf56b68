#include "engine/scene/Component.h"
#include "engine/scene/Screens.h"

/// A preloader for screen files to bind: the scene shows once it has loaded and `ShowScene` has been called.
class ScenePreLoad : public Component {
public:
    static void Describe(Schema<ScenePreLoad>& schema) {
        schema.Handler("LoadScene", &ScenePreLoad::LoadScene).Handler("ShowScene", &ScenePreLoad::ShowScene);
    }

private:
    Routine LoadScene(std::string name) {
        m_load = Scenes::LoadAsync(std::move(name));
        m_load->AllowActivation = false;
        co_await Until([this] { return m_load->Progress >= 0.9f; });
        ShowScene();
    }

    void ShowScene() {
        if (--m_nRefCallCnt <= 0 && m_load) m_load->AllowActivation = true;
    }

    std::shared_ptr<SceneLoad> m_load;
    int m_nRefCallCnt = 2;
};

REGISTER_COMPONENT(ScenePreLoad, Component);
