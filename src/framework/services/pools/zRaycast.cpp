#include "framework/services/pools/zRaycast.h"

#include <algorithm>

#include "engine/scene/Stage.h"

namespace {

/// How far along the way, from 0 to 1, it first is inside the box.
std::optional<float> Enter(const Rect& box, Vec2 from, Vec2 to) {
    float enter = 0, leave = 1;
    for (const int axis : {0, 1}) {
        const float step = to[axis] - from[axis];
        const float low = box.Min()[axis] - from[axis], high = box.Max()[axis] - from[axis];
        if (step == 0) {
            if (low > 0 || high < 0) return std::nullopt;
            continue;
        }
        enter = std::max(enter, std::min(low / step, high / step));
        leave = std::min(leave, std::max(low / step, high / step));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(RayTarget, Component);

void RayTarget::Describe(Schema<RayTarget>& schema) {
    schema.Field("Layer", &RayTarget::Layer);
}

RayHit zRaycast::rDist(Vec2 from, float degrees, float distance, int layers) {
    return target(from, from + Vec2{std::abs(distance), 0}.Rotated(degrees), layers);
}

RayHit zRaycast::tDist(const Node& node, float distance, int layers) {
    return rDist(node.Position(), node.Rotation() + (node.Scale().x < 0 ? 180.f : 0.f), distance, layers);
}

RayHit zRaycast::target(Vec2 from, Vec2 to, int layers) {
    RayHit nearest;
    for (const Ref<RayTarget>& candidate : Stage::Current().Root()->GetComponentsInChildren<RayTarget>()) {
        if (!candidate->Enabled() || (layers >> (candidate->Layer & 31) & 1) == 0) continue;
        const Node& node = *candidate->GetNode();
        const std::optional<float> share = Enter(node.LocalRect(), node.WorldToLocal(from), node.WorldToLocal(to));
        if (!share) continue;
        const float distance = *share * Distance(from, to);
        if (!nearest || distance < nearest.distance) nearest = {candidate, Lerp(from, to, *share), distance};
    }
    return nearest;
}
