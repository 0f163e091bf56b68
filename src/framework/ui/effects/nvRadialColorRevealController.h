#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

/// Shows the image on its node in grey, and reveals its colours in a growing, sparkling disc. The image must wear the
/// material `SHADER_NAME`; otherwise the controller only keeps its values.
class nvRadialColorRevealController : public Component {
public:
    static constexpr std::string_view SHADER_NAME = "UI/nvRadialColorReveal";

    static void Describe(Schema<nvRadialColorRevealController>& schema);

    /// 0 is all grey and 1 all in colour.
    float Progress() const { return progress; }
    void SetProgress(float value);

    // These run on real time. Starting one ends the one before, whose callback is then never called.

    void PlayReveal(std::function<void()> onComplete = {}) { PlayAnimation(0, 1, std::move(onComplete)); }
    void PlayHide(std::function<void()> onComplete = {}) { PlayAnimation(1, 0, std::move(onComplete)); }
    void PlayAnimation(float from, float to, std::function<void()> onComplete = {});

    void SetColor();
    void SetGrayscale();
    void Stop() { m_tween.Kill(); }

    Ease EaseType = Ease::InSine;
    float Overshoot = DefaultOvershoot;

private:
    void Awake() override { SetUpMaterial(); }
    void OnEnable() override;
    void OnClickReveal() { PlayReveal(); }
    void SetUpMaterial();
    void Show(float value);

    float progress = 0;
    float duration = 3;
    float softness = 0.5f;
    float centerX = 0.5f;
    float centerY = 0.5f;
    float grayscaleAmount = 1;
    bool sepiaEnabled = false;
    float sepiaAmount = 1;
    Color sepiaColor{1.2f, 1, 0.8f, 1};
    bool sparkleEnabled = true;
    float sparkleIntensity = 1.378f;
    float sparkleSizeMin = 0.0369f;
    float sparkleSizeMax = 0.2f;
    float sparkleSpeed = 6.31f;
    float sparkleDensity = 14.5f;
    float sparkleAmount = 10;
    Color sparkleColor;

    MaterialPtr m_material;
    Tween m_tween;
};
