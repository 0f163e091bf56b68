#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Component.h"

class Rig;

/// A pointing hand that appears after a wait: once and for good, a number of times, or until it is stopped.
class AutoDelayShowHand : public Component {
public:
    static void Describe(Schema<AutoDelayShowHand>& schema);

    /// Repeats without end, whatever the player's level.
    void ShowHandRepeat();
    void StopHandRepeat();
    void HideHand();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { HideHand(); }
    Routine ShowHand(int showings);

    Ref<Rig> HandRig;
    bool IsDelayShow = true;
    int DelayTime = 5;
    /// Where each showing grows from to the scale that the screen gave it.
    float StartScale = 0.5f;
    float StartScaleTime = 0.3f;
    Ease StartScaleEase = Ease::OutBack;
    float ShowTime = 2;
    /// 0 shows it once, and it stays.
    int LoopCnt = 0;
    /// 0 for no bound.
    int StartLevel = 0, EndLevel = 0;

    bool m_bRepeat = false;
    RoutineHandle m_corHand;
    Vec2 m_vec3Scale{1, 1};
};
