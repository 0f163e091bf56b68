#include "framework/ui/motion/MotionWidget.h"

REGISTER_COMPONENT(MotionWidget, Component);

void MotionWidget::Describe(Schema<MotionWidget>& schema) {
    schema.Handler("Stop", &MotionWidget::Stop);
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
