#pragma once

#include "framework/ui/effects/RigEffectManager.h"

/// The first steps of several chains, for a caller to pick from.
class RigEffectManagerGroup : public Component {
public:
    static void Describe(Schema<RigEffectManagerGroup>& schema);

    void Init();
    /// The index is clamped to the list; null for an empty one.
    Ref<RigEffectManager> GetManagerObject(int index) const;

    std::vector<Ref<RigEffectManager>> RigEffectManagerList;
    Vec2 initScaleVec{1, 1};
};
