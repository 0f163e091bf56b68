#pragma once

#include "engine/scene/Component.h"

/// A flourish that event screens trigger as something is completed: a sound and a burst.
class uie_CompleteEffect : public Component {
public:
    static void Describe(Schema<uie_CompleteEffect>& schema);

    void Effect();

protected:
    void OnEnable() override;

private:
    Ref<Node> EffectParticle;
};
