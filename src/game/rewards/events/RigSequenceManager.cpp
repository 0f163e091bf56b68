#include "game/rewards/events/RigSequenceManager.h"

#include "engine/animation/Rig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SortingOverride.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(RigSequenceManager, Component);

void RigSequenceManager::EffectEvent::Describe(Schema<EffectEvent>& schema) {
    schema.Field("event", &EffectEvent::event).Field("particles", &EffectEvent::particles);
}

void RigSequenceManager::RigAnimationStep::Describe(Schema<RigAnimationStep>& schema) {
    schema.Field("animSuffix", &RigAnimationStep::animSuffix)
        .Field("endType", &RigAnimationStep::endType, {"Continue", "Stop", "Loop"})
        .Field("effectEvents", &RigAnimationStep::effectEvents);
}

void RigSequenceManager::Describe(Schema<RigSequenceManager>& schema) {
    schema.Field("rig", &RigSequenceManager::rig)
        .Field("animationSteps", &RigSequenceManager::animationSteps)
        .Field("initScaleVec", &RigSequenceManager::initScaleVec)
        .Optional("particleParentTrans", &RigSequenceManager::particleParentTrans)
        .Handler("OnClickRig", &RigSequenceManager::OnClickRig);
}

void RigSequenceManager::Awake() {
    for (const RigAnimationStep& step : animationSteps) {
        for (const EffectEvent& effect : step.effectEvents) effect.particles->SetActive(false);
    }
    rig->OnEvent.Subscribe(this, &RigSequenceManager::OnRigEvent);
}

void RigSequenceManager::Init() {
    GetNode()->SetLocalPosition({});
    GetNode()->SetScale(initScaleVec);
}

void RigSequenceManager::StartRig(const std::string& itemId, Rig* previous, int sortingOrder) {
    currentItemId = itemId;
    effectOrderInLayer = sortingOrder;
    currentStepIndex = 0;
    SetActiveIfAny(previous, false);
    SetActive(true);
    PlayStep();
}

const RigSequenceManager::RigAnimationStep* RigSequenceManager::CurrentStep() const {
    return currentStepIndex < animationSteps.size() ? &animationSteps[currentStepIndex] : nullptr;
}

void RigSequenceManager::PlayStep() {
    const RigAnimationStep* step = CurrentStep();
    if (!step || !rig->IsValid()) return;
    loopEndedOnce = false;
    canNextRig = step->endType == RigEffectEndType::Loop;
    rig->Play(currentItemId + step->animSuffix, canNextRig);
    rig->OnComplete(this, [this, step] {
        loopEndedOnce = canNextRig = true;
        if (step == CurrentStep() && step->endType == RigEffectEndType::Continue) GoToNextStep();
    });
}

void RigSequenceManager::GoToNextStep() {
    ++currentStepIndex;
    PlayStep();
}

void RigSequenceManager::OnClickRig() {
    const RigAnimationStep* step = CurrentStep();
    if (step && step->endType != RigEffectEndType::Continue && loopEndedOnce) GoToNextStep();
}

void RigSequenceManager::SkipCurRig() {
    rig->Advance(rig->Duration(rig->CurrentAnimation()));
}

void RigSequenceManager::OnRigEvent(const std::string& name) {
    const RigAnimationStep* step = CurrentStep();
    if (!step) return;
    if (name.starts_with("SND") && name.size() > 4) return GameSnd::Play(name.substr(4));

    const auto effect = std::ranges::find(step->effectEvents, name, &EffectEvent::event);
    if (effect == step->effectEvents.end()) return;
    Node* particles = effect->particles->GetNode();
    particles->GetOrAddComponent<SortingOverride>()->SetOrder(effectOrderInLayer);
    if (particleParentTrans) particles->SetParent(particleParentTrans, true);
    particles->SetActive(true);
    if (const auto action = std::exchange(onParticleActiveAction, nullptr)) action();
}
