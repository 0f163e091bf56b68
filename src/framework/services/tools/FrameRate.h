#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;

/// Shows the smoothed frame time and the worst recent frame rate, over everything, at the top of the screen.
class zFrameChecker : public Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static constexpr float kNoWorstFps = 100;

    float deltaTime = 0;
    float worstFps = kNoWorstFps;
    Ref<Label> m_label;
};

/// Shows the frames of each second in the label on its node.
class FpsText : public Component {
public:
    std::string CurrentFpsString;

protected:
    void Update() override;

private:
    float FPSCheckInterval = 0;
    float fpsCount = 0;
};
