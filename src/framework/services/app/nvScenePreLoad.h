#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

struct SceneLoad;

/// Loads the next scene while this one still shows. It appears once the load is done and `Show` has been called, in
/// either order.
class nvScenePreLoad : public Component {
public:
    void Load(std::string name, std::function<void(float)> onProgress = {});
    void Show();
    const std::string& GetSceneName() const { return m_sName; }
    /// The scene's root while it waits, built and inactive, to be shown; else null.
    Node* PreparedScene() const;

private:
    Routine Loading(std::function<void(float)> onProgress);

    std::string m_sName;
    int m_nRefCallCnt = 2;
    std::shared_ptr<SceneLoad> m_asyncOperation;
    RoutineHandle m_loading;
};
