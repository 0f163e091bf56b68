#pragma once

#include "engine/animation/Rig.h"
#include "engine/render/ParticleSystem.h"

/// The particle effect that an animation's event starts.
struct RigEffectCue {
    static void Describe(Schema<RigEffectCue>& schema);

    std::string Event;
    Ref<ParticleSystem> Particles;
};

/// One step of a chain of rig animations. When it is done it hands over to the next step, which hides it.
class RigEffectManager : public Component {
public:
    enum class RigEffectEndType {
        Continue,  ///< Goes on by itself.
        Stop,      ///< Plays once and waits for a tap.
        Loop,      ///< Loops; a tap after the first cycle goes on.
    };

    static void Describe(Schema<RigEffectManager>& schema);

    /// Plays `rigAnimID` followed by the index; -1 plays nothing.
    void StartRig(int index, Rig* beforeRig, int order);
    void OnClickRig();
    void OnCompleteRig();
    void GoToNextRig();
    /// The first step from this one on that shows, or null.
    Ref<RigEffectManager> GetCurRig();
    /// Runs the animation to its end at once.
    void SkipCurRig();
    void HandleEvent(const std::string& name);
    void HandleParticle(ParticleSystem& handleParticle);
    /// Starts the animation over on the next frame.
    Routine WaitAndSetAnim();

    /// Plays the sound that an event such as "SND_pop" names. False for any other kind of event.
    static bool PlaySoundEvent(std::string_view name);

    Ref<Rig> rig;
    Ref<Node> rigButton;
    int lastIndex = -1;
    Ref<RigEffectManager> nextRig;
    RigEffectEndType RigEndType = RigEffectEndType::Continue;
    std::vector<RigEffectCue> dic_RigEffectID;
    Ref<Node> particleParentTrans;
    int effectOrderInLayer = 0;
    std::string rigAnimID;
    /// Called once, when the next particle effect starts.
    std::function<void()> onParticleActiveAction;
    bool canNextRig = false;
    bool loopEndedOnce = false;

protected:
    void Awake() override;

private:
    void SetAnimation();
};
