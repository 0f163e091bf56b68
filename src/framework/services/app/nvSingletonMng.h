#pragma once

#include "engine/scene/Component.h"

/// Keeps the first node that has it, across scenes, and destroys every later one.
class nvSingletonMng : public Component {
public:
    static void Describe(Schema<nvSingletonMng>& schema);

    static inline Ref<nvSingletonMng> inst;

protected:
    void Awake() override;

private:
    bool _isPersistent = true;
};
