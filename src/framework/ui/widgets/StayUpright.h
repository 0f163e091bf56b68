#pragma once

#include "engine/scene/Component.h"

/// Keeps its node upright on screen however the nodes above it turn: the labels of a wheel that spins read level at
/// every angle, and none turns upside down at the bottom.
class StayUpright : public Component {
public:
    static void Describe(Schema<StayUpright>&) {}

private:
    void LateUpdate() override;
};
