#pragma once

#include "engine/scene/Component.h"

/// Makes its node's rect something that rays hit.
class RayTarget : public Component {
public:
    static void Describe(Schema<RayTarget>& schema);

    /// 0 to 31.
    int Layer = 0;
};

struct RayHit {
    explicit operator bool() const { return target.Get() != nullptr; }

    Ref<RayTarget> target;
    Vec2 point;
    float distance = 0;
};

/// Rays in world units. Each gives the nearest target on a layer whose bit is set in `layers`.
class zRaycast {
public:
    /// Backwards along the axis when the distance is negative.
    static RayHit xDist(Vec2 from, float distance, int layers) {
        return target(from, from + Vec2{distance, 0}, layers);
    }
    static RayHit yDist(Vec2 from, float distance, int layers) {
        return target(from, from + Vec2{0, distance}, layers);
    }
    static RayHit rDist(Vec2 from, float degrees, float distance, int layers);
    /// The way that a node faces: along its own x axis, or against it when it is mirrored.
    static RayHit tDist(const Node& node, float distance, int layers);
    static RayHit target(Vec2 from, Vec2 to, int layers);
};
