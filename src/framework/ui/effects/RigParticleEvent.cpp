#include "framework/ui/effects/RigParticleEvent.h"

REGISTER_COMPONENT(RigParticleEvent, Component);

void RigParticleEvent::Describe(Schema<RigParticleEvent>& schema) {
    schema.Optional("Skel", &RigParticleEvent::Skel)
        .Optional("particleEffect", &RigParticleEvent::particleEffect)
        .Optional("particleEffect02", &RigParticleEvent::particleEffect02);
}

void RigParticleEvent::OnEnable() {
    if (Skel) Listen(Skel->OnEvent, &RigParticleEvent::HandleEvent);
}

void RigParticleEvent::HandleEvent(const std::string& name) {
    if (name == "ex2" && particleEffect02)
        particleEffect02->Play();
    else if ((name == "eff_open" || name == "ex2") && particleEffect)
        particleEffect->Play();
}
