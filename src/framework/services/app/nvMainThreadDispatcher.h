#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"

/// Brings work from other threads to the main one.
class nvMainThreadDispatcher : public Component {
public:
    /// Call it on the main thread, before any other thread posts.
    static void Init();
    /// On the main thread the action runs at once; from another, in the next frame. What it throws is logged.
    static void Enqueue(std::function<void()> action, std::string_view debug = {});

protected:
    void Update() override;
};
