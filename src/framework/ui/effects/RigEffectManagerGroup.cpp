#include "framework/ui/effects/RigEffectManagerGroup.h"

REGISTER_COMPONENT(RigEffectManagerGroup, Component);

void RigEffectManagerGroup::Describe(Schema<RigEffectManagerGroup>& schema) {
    schema.Field("RigEffectManagerList", &RigEffectManagerGroup::RigEffectManagerList)
        .Field("initScaleVec", &RigEffectManagerGroup::initScaleVec);
}

void RigEffectManagerGroup::Init() {
    GetNode()->SetLocalPosition({0, 0});
    GetNode()->SetScale(initScaleVec);
}

Ref<RigEffectManager> RigEffectManagerGroup::GetManagerObject(int index) const {
    if (RigEffectManagerList.empty()) return nullptr;
    return RigEffectManagerList[Clamp(index, 0, static_cast<int>(RigEffectManagerList.size()) - 1)];
}
