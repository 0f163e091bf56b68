#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "support/ExpectedErrors.h"

/// A test with an empty 720x1280 stage that runs at 60 frames a second.
class StageTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void RunFrames(int frames = 1) {
        for (int i = 0; i < frames; ++i) stage.Step(kFrame);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    template <class T>
    Ref<T> Make(Node* parent = nullptr) {
        return Node::Create(TypeName(typeid(T)), parent)->template AddComponent<T>();
    }

    Stage stage;
};
