#pragma once

#include <functional>

#include "engine/scene/Node.h"

class zPrefabPool;

/// Small pictures that pop up at a place, scatter, and swoop to a target. Places are in world units.
struct PointBurst {
    /// Takes the points from a pool of images. `prepare` sees each one before it starts.
    void Launch(Object* owner, zPrefabPool& pool, const std::function<void(Node&)>& prepare = {}) const;
    /// Lets a point that has arrived flare up and go out; then it is free again.
    static void Flare(Node& point, Object* owner, std::function<void()> onGone = {});

    Vec2 From;
    Ref<Node> Target;
    int Count = 1;
    /// Multiplies every duration.
    float Slowness = 1;
    /// How far from the target a point may land.
    Vec2 Spread;
    /// With the point's number, from 0.
    std::function<void(Node&, int)> OnArrival;

private:
    void Swoop(Object* owner, Node* point, int number) const;
};
