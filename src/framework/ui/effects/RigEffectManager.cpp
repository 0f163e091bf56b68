#include "framework/ui/effects/RigEffectManager.h"

#include <algorithm>
#include "engine/ui/SortingOverride.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(RigEffectManager, Component);

void RigEffectCue::Describe(Schema<RigEffectCue>& schema) {
    schema.Field("Event", &RigEffectCue::Event).Field("Particles", &RigEffectCue::Particles);
}

void RigEffectManager::Describe(Schema<RigEffectManager>& schema) {
    schema.Optional("rig", &RigEffectManager::rig)
        .Optional("rigButton", &RigEffectManager::rigButton)
        .Field("lastIndex", &RigEffectManager::lastIndex)
        .Optional("nextRig", &RigEffectManager::nextRig)
        .Field("RigEndType", &RigEffectManager::RigEndType, {"Continue", "Stop", "Loop"})
        .Field("dic_RigEffectID", &RigEffectManager::dic_RigEffectID)
        .Optional("particleParentTrans", &RigEffectManager::particleParentTrans)
        .Field("effectOrderInLayer", &RigEffectManager::effectOrderInLayer)
        .Field("rigAnimID", &RigEffectManager::rigAnimID)
        .Handler("OnClickRig", &RigEffectManager::OnClickRig)
        .Handler("SkipCurRig", &RigEffectManager::SkipCurRig);
}

void RigEffectManager::Awake() {
    nvTransform::AllHideChilds(GetNode());
}

void RigEffectManager::StartRig(int index, Rig* beforeRig, int order) {
    effectOrderInLayer = order;
    SetActiveIfAny(beforeRig, false);
    SetActive(true);
    lastIndex = index;
    SetAnimation();
}

void RigEffectManager::SetAnimation() {
    if (!rig || !rig->IsValid()) return;
    const bool loops = RigEndType == RigEffectEndType::Loop;
    loopEndedOnce = false;
    canNextRig = loops;
    // A rig on a child of the step was hidden with the other children.
    rig->SetActive(true);
    rig->OnEvent.Unsubscribe(this);
    if (lastIndex == -1 || !rig->Play(rigAnimID + std::to_string(lastIndex), loops)) return rig->Stop();
    rig->OnEvent.Subscribe(this, &RigEffectManager::HandleEvent);
    rig->OnComplete(this, [this] { OnCompleteRig(); });
}

Routine RigEffectManager::WaitAndSetAnim() {
    co_await NextFrame();
    SetAnimation();
}

void RigEffectManager::OnClickRig() {
    if (RigEndType != RigEffectEndType::Continue && loopEndedOnce) GoToNextRig();
}

void RigEffectManager::OnCompleteRig() {
    loopEndedOnce = canNextRig = true;
    if (RigEndType == RigEffectEndType::Continue) GoToNextRig();
}

void RigEffectManager::GoToNextRig() {
    if (rig) rig->OnEvent.Unsubscribe(this);
    if (nextRig) nextRig->StartRig(lastIndex, rig, effectOrderInLayer);
}

Ref<RigEffectManager> RigEffectManager::GetCurRig() {
    std::vector<RigEffectManager*> passed;  // A chain may be a ring.
    for (RigEffectManager* step = this; step && !std::ranges::count(passed, step); step = step->nextRig) {
        if (step->ActiveSelf() && (!step->rig || step->rig->ActiveSelf())) return step;
        passed.push_back(step);
    }
    return nullptr;
}

void RigEffectManager::SkipCurRig() {
    if (rig) rig->Advance(rig->Duration(rig->CurrentAnimation()));
}

bool RigEffectManager::PlaySoundEvent(std::string_view name) {
    constexpr size_t kPrefixAndSeparator = 4;
    if (!name.starts_with("SND")) return false;
    if (name.size() > kPrefixAndSeparator) GameSnd::Play(name.substr(kPrefixAndSeparator));
    return true;
}

void RigEffectManager::HandleEvent(const std::string& name) {
    if (PlaySoundEvent(name)) return;
    const auto cue = std::ranges::find(dic_RigEffectID, name, &RigEffectCue::Event);
    if (cue != dic_RigEffectID.end() && cue->Particles) HandleParticle(*cue->Particles);
}

void RigEffectManager::HandleParticle(ParticleSystem& handleParticle) {
    Node& node = *handleParticle.GetNode();
    // Order 0 is that of the bare stage, which may lie below the popup that holds the chain.
    if (effectOrderInLayer != 0) node.GetOrAddComponent<SortingOverride>()->SetOrder(effectOrderInLayer);
    if (particleParentTrans) node.SetParent(particleParentTrans, true);
    node.SetActive(true);
    if (const auto action = std::exchange(onParticleActiveAction, nullptr)) action();
}
