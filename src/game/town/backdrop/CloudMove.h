#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

/// Drifts its node across the screen from left to right, each time at another speed; it rests under a window's dim.
class CloudMove : public Component {
public:
    static void Describe(Schema<CloudMove>& schema);

private:
    void Awake() override { DrawSpeed(); }
    void Update() override;
    void DrawSpeed();

    float Speed = 1;
    /// How far off the left edge it starts again.
    float Space = 100;

    float m_speed = 0;
};
