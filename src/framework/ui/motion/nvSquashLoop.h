#pragma once

#include <optional>

#include "framework/ui/motion/MotionWidget.h"

/// A squash-and-stretch hop, repeated at an interval.
class nvSquashLoop : public MotionWidget {
public:
    static void Describe(Schema<nvSquashLoop>& schema);

    nvSquashLoop() { UnscaledTime = true; }

    void Play();
    /// One hop now. A loop that was playing starts over after it.
    void PlaySquash();
    /// Factors of the base scale.
    Vec2 Scaled(Vec2 factors);

    Ref<Node> Target;  ///< Its own node if null.
    bool PlayImmediately = false;
    float Interval = 3;
    float StartDelay = 0;
    bool RandomizePhase = true;  ///< So that neighbours do not hop together.
    Vec2 StretchScale{0.85f, 1.15f};
    Vec2 OvershootScale{1.1f, 0.93f};
    float StretchDuration = 0.12f;
    float OvershootDuration = 0.14f;
    float SettleDuration = 0.14f;
    Ease StretchEase = Ease::OutQuad;
    Ease OvershootEase = Ease::OutQuad;
    Ease SettleEase = Ease::OutSine;

protected:
    void Awake() override { BaseScale(); }
    void Begin() override;
    void Rest() override;

private:
    Node* Element() const { return Target ? Target.Get() : GetNode(); }
    Vec2 BaseScale();
    Tween Hop();

    std::optional<Vec2> m_baseScale;
    bool m_looping = false;
};
