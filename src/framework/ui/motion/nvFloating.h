#pragma once

#include "engine/scene/Component.h"

/// Floats its node up and down about where it first stood, while it turns slowly about the vertical axis.
class nvFloating : public Component {
public:
    static void Describe(Schema<nvFloating>& schema);

    void SetRottaionSpeed(float speed) { RottationSpeed = speed; }

    float RottationSpeed = 15;  ///< Degrees a second.
    float Bounciness = 0.1f;    ///< World units.
    float Frequency = 1.5f;     ///< Half waves a second.

protected:
    void Start() override { m_rest = GetNode()->AnchoredPosition(); }

private:
    void Update() override;

    Vec2 m_rest;  // Anchored, so that the node goes along when its parent is laid out or moved.
};
