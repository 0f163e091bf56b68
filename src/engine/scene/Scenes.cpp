#include "engine/scene/PreparedScene.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"

namespace {

constexpr float kPreparedProgress = 0.9f;

class SceneChanger : public StageSystem {
public:
    void Tick(Phase phase) override {
        if (phase != Phase::Input || !m_pending) return;
        if (!m_prepared) return Prepare();
        if (m_pending->AllowActivation) Activate();
    }

    void Request(std::shared_ptr<SceneLoad> load, bool inOneFrame) {
        if (m_prepared) m_prepared->Destroy();
        m_prepared = nullptr;
        m_pending = std::move(load);
        m_atOnce = inOneFrame;
    }

    std::string current;
    Node* Prepared() const { return m_prepared.Get(); }

private:
    void Prepare() {
        m_prepared = Screens::InstantiateInactive(m_pending->Name);
        m_pending->Progress = kPreparedProgress;
        if (!m_prepared) {
            std::exchange(m_pending, nullptr)->IsDone = true;
        } else if (m_atOnce) {
            Activate();
        }
    }

    void Activate() {
        const std::shared_ptr<SceneLoad> load = std::exchange(m_pending, nullptr);
        const Ref<Node> scene = std::exchange(m_prepared, nullptr);
        Stage::Current().ClearScene(scene);
        current = load->Name;
        load->Progress = 1;
        load->IsDone = true;
        scene->Fill();
        scene->SetAsFirstSibling();
        scene->SetActive(true);
    }

    std::shared_ptr<SceneLoad> m_pending;
    Ref<Node> m_prepared;
    bool m_atOnce = false;
};

}  // namespace

void Scenes::Load(std::string name) {
    Stage::System<SceneChanger>().Request(std::make_shared<SceneLoad>(std::move(name)), true);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name) {
    const auto load = std::make_shared<SceneLoad>(std::move(name));
    Stage::System<SceneChanger>().Request(load, false);
    return load;
}

const std::string& Scenes::Current() {
    return Stage::System<SceneChanger>().current;
}

Node* Scenes::Prepared() {
    return Stage::System<SceneChanger>().Prepared();
}
