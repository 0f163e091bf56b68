#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

/// While it is enabled, runs one parameter of a graphic effect on its node from a start to an end, in a loop.
class EffectController : public Component {
public:
    static void Describe(Schema<EffectController>& schema);

    bool Play = true;
    bool UnscaledTime = false;
    float Duration = 1;
    float InitialPlayDelay = 0;
    Ease EaseType = Ease::Unset;
    ::LoopType LoopType = ::LoopType::Yoyo;
    /// Endless when below 1.
    int LoopCnt = 0;
    /// Waited once, after the initial delay.
    float LoopDelay = 0;

protected:
    /// Puts the effect at `progress`: 0 at the start and 1 at the end. False when the node has no such effect.
    virtual bool Apply(float progress) = 0;

private:
    void OnEnable() override;
    void OnDisable() override { m_tween.Kill(); }

    Tween m_tween;
};

enum class UIEffectType { Effect, Color, Blur };

/// Animates a `ToneEffect`.
class nvUIEffectController : public EffectController {
public:
    static void Describe(Schema<nvUIEffectController>& schema);

    UIEffectType Effect = UIEffectType::Effect;
    float StartFactor = 0;
    float EndFactor = 1;

private:
    bool Apply(float progress) override;
};

enum class UIShinyType { Effect, Width, Rotation, Softness, Brightness, Gloss };

/// Animates a `ShineEffect`. For the rotation, 0 to 1 is -90 to 90 degrees.
class nvUIShinyController : public EffectController {
public:
    static void Describe(Schema<nvUIShinyController>& schema);

    UIShinyType Effect = UIShinyType::Brightness;
    float StartFactor = 0;
    float EndFactor = 1;

private:
    bool Apply(float progress) override;
};

/// Animates the offset and the alpha of a `ShadowEffect`, which it makes black.
class nvUIShadowController : public EffectController {
public:
    static void Describe(Schema<nvUIShadowController>& schema);

    Vec2 StartDistance;
    Vec2 EndDistance{10, 10};
    float StartAlpha = 0;
    float EndAlpha = 0.5f;

private:
    bool Apply(float progress) override;
};
