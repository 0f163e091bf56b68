#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

/// The base of the widgets that move by themselves. It runs one tween at a time: a subclass says what to start when it
/// is shown, and what to put back when it is stopped or hidden. Under a window's dim a tween that goes on for ever
/// rests where it stands, and goes on from there once the dim has gone; one that ends (a fade) is left to end.
class MotionWidget : public Component {
public:
    static void Describe(Schema<MotionWidget>& schema);

    void Stop();
    /// Ends the motion and leaves everything where it stands.
    void Kill() { m_motion.Kill(); }

    /// The subclasses that offer these two list them, each under the name that its screens use.
    bool PlayOnEnable = true;
    bool UnscaledTime = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

    virtual void Begin() = 0;
    virtual void Rest() {}

    /// Makes `motion` the widget's one tween, in place of the last.
    Tween Run(Tween motion);
    /// Calls `start` at once for no delay, and otherwise runs the wait as the widget's tween.
    void After(float delay, Tween::Callback start);
    /// For a count of which less than 1 means endless.
    static int Cycles(int count) { return count < 1 ? Tween::Forever : count; }

private:
    Tween m_motion;
    /// Paused under a window's dim.
    bool m_resting = false;
};
