#pragma once

#include "engine/scene/Component.h"

/// Spins its node at an even speed, or swings it between two angles when either is set.
class zRotationLoop : public Component {
public:
    static void Describe(Schema<zRotationLoop>& schema);

    float TurnSpeed = -100;  ///< Degrees a second, anticlockwise.
    float StartAngle = 0;
    float EndAngle = 0;

private:
    void Update() override;
};
