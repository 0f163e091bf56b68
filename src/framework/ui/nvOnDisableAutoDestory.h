#pragma once

#include "engine/scene/Component.h"

/// Destroys its node as soon as that is hidden.
class nvOnDisableAutoDestory : public Component {
public:
    static void Describe(Schema<nvOnDisableAutoDestory>& schema);

    bool OnDisableAutoDestory = true;

private:
    void OnDisable() override;
};
