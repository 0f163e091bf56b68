#pragma once

#include "engine/scene/Component.h"

/// Marks a test-only element of a screen: its parent shows only in test mode. An inverse marker hides its parent in
/// test mode instead.
class TestMode : public Component {
public:
    static void Describe(Schema<TestMode>& schema);

    bool IsInverse = false;

private:
    void OnEnable() override;
    Routine Decide();
};
