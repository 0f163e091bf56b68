#pragma once

#include "framework/services/pools/zPrefabPool.h"

/// Pops a number, such as "+25", which then floats away.
class EffectPoint : public Component {
public:
    static void Describe(Schema<EffectPoint>& schema);

    /// Makes the pool; until then `Effect` does nothing.
    void Set();
    /// The position is in world units.
    void Effect(Vec2 position, int n);
    /// Makes ahead a hidden number for the next `Effect`, unless one is free; tells how many it made.
    int Ready();
    /// Takes away the numbers that are still floating.
    void HideAll();

private:
    Ref<Node> PointPrefab;

    zPrefabPool m_prefabPoint;
    bool m_ready = false;
};
