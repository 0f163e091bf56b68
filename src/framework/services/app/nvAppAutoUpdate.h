#pragma once

#include "engine/scene/Component.h"

/// Starts the store's in-app update when the server's configuration asks for one.
class nvAppAutoUpdate : public Component {
public:
    static inline Ref<nvAppAutoUpdate> inst;

    /// 0 for no update, 1 or 2 for one.
    void OnResultAppAutoUpdate(int mode);

protected:
    void Awake() override;
    void Start() override;
};
