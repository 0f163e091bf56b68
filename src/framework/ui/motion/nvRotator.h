#pragma once

#include "engine/scene/Component.h"

/// Spins its node about the axes that are switched on.
class nvRotator : public Component {
public:
    static void Describe(Schema<nvRotator>& schema);

    float speed = 100;  ///< Degrees a second.
    bool ForwardX = false;
    bool ForwardY = false;
    bool ForwardZ = false;
    bool ReverseX = false;
    bool ReverseY = false;
    bool ReverseZ = false;

private:
    void Update() override;
};
