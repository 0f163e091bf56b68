#include "framework/ui/motion/MotionWidget.h"

#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(MotionWidget, Component);

void MotionWidget::Describe(Schema<MotionWidget>& schema) {
    schema.Handler("Stop", &MotionWidget::Stop);
}

void MotionWidget::OnEnable() {
    if (PlayOnEnable) Begin();
}

void MotionWidget::Update() {
    if (!m_motion.IsActive()) {
        m_resting = false;
        return;
    }
    const bool rest = ScreenDim::Over(*GetNode());
    if (rest && m_motion.IsPlaying() && m_motion.IsEndless()) {
        m_motion.Pause();
        m_resting = true;
    } else if (!rest && m_resting) {
        m_motion.Play();
        m_resting = false;
    }
}

void MotionWidget::Stop() {
    Kill();
    Rest();
}

Tween MotionWidget::Run(Tween motion) {
    Kill();
    m_resting = false;
    return m_motion = motion.SetUnscaled(UnscaledTime).SetTag(this);
}

void MotionWidget::After(float delay, Tween::Callback start) {
    if (delay > 0)
        Run(Tween::DelayedCall(this, delay, std::move(start)));
    else
        start();
}
