#include "framework/ui/motion/MotionWidget.h"

#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(MotionWidget, Component);

void MotionWidget::Describe(Schema<MotionWidget>& schema) {
    schema.Field("restsUnderDim", &MotionWidget::RestsUnderDim).Handler("Stop", &MotionWidget::Stop);
}

void MotionWidget::OnEnable() {
    if (PlayOnEnable) Begin();
}

void MotionWidget::Stop() {
    Kill();
    Rest();
}

Tween MotionWidget::Run(Tween motion) {
    Kill();
    return m_motion = motion.SetUnscaled(UnscaledTime).SetTag(this);
}

void MotionWidget::After(float delay, Tween::Callback start) {
    if (delay > 0)
        Run(Tween::DelayedCall(this, delay, std::move(start)));
    else
        start();
}

void MotionWidget::Update() {
    if (!RestsUnderDim && !m_resting) return;
    const bool rest = RestsUnderDim && ScreenDim::Over(*GetNode());
    // A motion begun while it rests waits too.
    if (rest && m_motion.IsPlaying()) m_motion.Pause();
    if (!rest && m_resting) m_motion.Play();
    m_resting = rest;
}
