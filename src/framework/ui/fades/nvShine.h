#pragma once

#include <optional>

#include "framework/ui/motion/MotionWidget.h"

/// Sweeps a highlight across its parent at intervals.
class nvShine : public MotionWidget {
public:
    static void Describe(Schema<nvShine>& schema);

    void Play();

    Ref<Node> _shine;
    float _travel = 0;  ///< 0 is the width of the highlight's parent.
    float _duration = 0.6f;
    float _interval = 1.5f;
    float _startDelay = 0;
    int _loopCount = 0;  ///< Sweeps; below 1 is endless.
    Ease _ease = Ease::InOutSine;

protected:
    void Begin() override { Play(); }
    /// The first call notes the rest position.
    void Rest() override;

private:
    std::optional<Vec2> m_rest;
};
