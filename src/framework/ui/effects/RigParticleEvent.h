#pragma once

#include "engine/animation/Rig.h"
#include "engine/render/ParticleSystem.h"

/// Plays a particle effect when a rig raises "eff_open" or "ex2".
class RigParticleEvent : public Component {
public:
    static void Describe(Schema<RigParticleEvent>& schema);

    Ref<Rig> Skel;
    Ref<ParticleSystem> particleEffect;
    Ref<ParticleSystem> particleEffect02;  ///< Takes over "ex2" when it is set.

protected:
    void OnEnable() override;

private:
    void HandleEvent(const std::string& name);
};
