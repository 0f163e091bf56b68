#pragma once

#include <optional>

#include "framework/ui/motion/MotionWidget.h"

/// Gives its node a springy life: a pop-in, a wobble, and an idle wobble at intervals. Each replaces the one before.
class nvScaleJelly : public MotionWidget {
public:
    static void Describe(Schema<nvScaleJelly>& schema);

    void Pop();
    void Jiggle();
    void StartIdle();
    void KillTween() { Kill(); }
    /// Notes the scale that every motion returns to, once.
    void CacheBaseScale();

    float _popFromScale = 0;
    float _popDuration = 0.45f;
    Ease _popEase = Ease::OutElastic;
    float _popDelay = 0;
    float _jiggleAmount = 0.25f;
    float _jiggleDuration = 1;
    bool _idleLoop = false;  ///< Idles after a pop or a wobble.
    float _idleInterval = 1;
    int _idleLoopCount = 0;  ///< Below 1 is endless.

protected:
    void Awake() override { CacheBaseScale(); }
    void Begin() override { Pop(); }
    void Rest() override;

private:
    Tween Wobble();
    void IdleAfter(Tween motion);

    std::optional<Vec2> m_vBaseScale;
};
