#pragma once

#include <optional>

#include "framework/ui/motion/MotionWidget.h"

/// Shakes its node's position, rotation or both, once or at an interval.
class nvShake : public MotionWidget {
public:
    enum class Mode { Position, Rotation, Both };

    static void Describe(Schema<nvShake>& schema);

    void Shake();

    Mode _mode = Mode::Position;
    float _duration = 0.4f;
    Vec2 _strengthPos{20, 0};
    float _strengthRot = 15;
    int _vibrato = 12;
    float _randomness = 90;
    bool _loop = false;
    float _interval = 1;

protected:
    void Awake() override { Rest(); }
    void Begin() override { Shake(); }
    /// The first call notes the rest pose.
    void Rest() override;

private:
    std::optional<Vec2> m_restPosition;
    float m_restRotation = 0;
};
