#include "framework/ui/widgets/StayUpright.h"

#include <cmath>

#include "engine/scene/Node.h"

REGISTER_COMPONENT(StayUpright, Component);

void StayUpright::LateUpdate() {
    float turned = 0;
    for (const Node* above = GetNode()->Parent(); above; above = above->Parent()) turned += above->Rotation();
    const float upright = -std::remainder(turned, 360.f);
    if (GetNode()->Rotation() != upright) GetNode()->SetRotation(upright);
}
