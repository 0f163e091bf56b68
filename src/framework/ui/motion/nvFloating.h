#pragma once

#include "engine/scene/Component.h"

/// Floats its node up and down about where it first stood, while it turns slowly about the vertical axis. Under a
/// window's dim it rests where it is, and goes on from there.
class nvFloating : public Component {
public:
    static void Describe(Schema<nvFloating>& schema);

    void SetRottaionSpeed(float speed) { RottationSpeed = speed; }

    float RottationSpeed = 15;  ///< Degrees a second.
    float Bounciness = 0.1f;    ///< World units.
    float Frequency = 1.5f;     ///< Half waves a second.

protected:
    void Start() override;

private:
    void Update() override;

    Vec2 m_rest;  // Anchored, so that the node goes along when its parent is laid out or moved.
    /// Seconds of its own, which stand still while it rests.
    double m_time = 0;
};
