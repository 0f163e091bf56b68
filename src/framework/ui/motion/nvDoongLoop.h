#pragma once

#include <optional>

#include "framework/ui/motion/MotionWidget.h"

/// Bobs its node up and down about the place where it stood.
class nvDoongLoop : public MotionWidget {
public:
    static void Describe(Schema<nvDoongLoop>& schema);

    void Play();

    float Duration = 1.2f;  ///< One stroke.
    float InitialPlayDelay = 0;
    float UpMove = 15;
    float DownMove = 10;
    float OffY = 0;
    Ease Easing = Ease::InOutQuad;
    float EasingWeight = 1;

protected:
    void Begin() override {
        After(InitialPlayDelay, [this] { Play(); });
    }
    void Rest() override;

private:
    std::optional<Vec2> m_rest;  // Set while it bobs.
};
