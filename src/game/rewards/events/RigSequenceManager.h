#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;
class Rig;

/// Plays a box's rig in steps. The animation of a step is the item's id with the step's suffix.
class RigSequenceManager : public Component {
public:
    /// After its animation a step goes on by itself, stops, or repeats.
    enum class RigEffectEndType { Continue, Stop, Loop };

    struct EffectEvent {
        static void Describe(Schema<EffectEvent>& schema);
        std::string event;
        Ref<ParticleSystem> particles;
    };
    struct RigAnimationStep {
        static void Describe(Schema<RigAnimationStep>& schema);
        std::string animSuffix;
        RigEffectEndType endType = RigEffectEndType::Continue;
        std::vector<EffectEvent> effectEvents;
    };

    static void Describe(Schema<RigSequenceManager>& schema);

    void Init();
    /// `previous`, if any, is hidden. The particles are drawn at `sortingOrder`.
    void StartRig(const std::string& itemId, Rig* previous, int sortingOrder);
    void GoToNextStep();
    /// Goes on from a step that waits, once its animation has played through.
    void OnClickRig();
    /// Null while hidden.
    Ref<RigSequenceManager> GetCurRig() { return ActiveSelf() ? this : nullptr; }
    void SkipCurRig();

    bool canNextRig = false;
    /// Runs once, when the next particles start.
    std::function<void()> onParticleActiveAction;

private:
    void Awake() override;
    const RigAnimationStep* CurrentStep() const;
    void PlayStep();
    void OnRigEvent(const std::string& name);

    Ref<Rig> rig;
    std::vector<RigAnimationStep> animationSteps;
    Vec2 initScaleVec{1, 1};
    Ref<Node> particleParentTrans;

    int effectOrderInLayer = 0;
    size_t currentStepIndex = 0;
    std::string currentItemId;
    bool loopEndedOnce = false;
};
