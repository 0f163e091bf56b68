#include "framework/services/app/nvScenePreLoad.h"

#include "engine/scene/PreparedScene.h"
#include "engine/scene/Screens.h"

namespace {

/// Where a load that is held back stops.
constexpr float kLoaded = 0.9f;

}  // namespace

REGISTER_COMPONENT(nvScenePreLoad, Component);

void nvScenePreLoad::Load(std::string name, std::function<void(float)> onProgress) {
    m_loading.Stop();
    m_nRefCallCnt = 2;
    m_sName = std::move(name);
    m_asyncOperation = Scenes::LoadAsync(m_sName);
    m_asyncOperation->AllowActivation = false;
    m_loading = StartRoutine(Loading(onProgress ? std::move(onProgress) : [](float) {}));
}

Node* nvScenePreLoad::PreparedScene() const {
    return m_asyncOperation && !m_asyncOperation->IsDone ? Scenes::Prepared() : nullptr;
}

void nvScenePreLoad::Show() {
    if (--m_nRefCallCnt <= 0 && m_asyncOperation) m_asyncOperation->AllowActivation = true;
}

Routine nvScenePreLoad::Loading(std::function<void(float)> onProgress) {
    for (bool done = false; !done;) {
        done = m_asyncOperation->Progress >= kLoaded;
        onProgress(m_asyncOperation->Progress);
        if (done) onProgress(1);
        co_await NextFrame();
    }
    Show();
}
