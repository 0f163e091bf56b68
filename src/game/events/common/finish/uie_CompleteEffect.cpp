#include "game/events/common/finish/uie_CompleteEffect.h"

#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_CompleteEffect, Component);

void uie_CompleteEffect::Describe(Schema<uie_CompleteEffect>& schema) {
    schema.Field("EffectParticle", &uie_CompleteEffect::EffectParticle).Handler("Effect", &uie_CompleteEffect::Effect);
}

void uie_CompleteEffect::OnEnable() {
    EffectParticle->SetActive(false);
}

void uie_CompleteEffect::Effect() {
    if (const auto center = nvUIEventCenter::inst()) center->PlayCommonSound("complete");
    EffectParticle->SetActive(false);
    EffectParticle->SetActive(true);
}
