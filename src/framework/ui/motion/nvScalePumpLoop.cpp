#include "framework/ui/motion/nvScalePumpLoop.h"

REGISTER_COMPONENT(nvScalePumpLoop, ScalePump);

namespace {

constexpr float kEaseBackSeconds = 0.3f;

}  // namespace

void nvScalePumpLoop::Describe(Schema<nvScalePumpLoop>& schema) {
    schema.Field("IsLoop", &nvScalePumpLoop::IsLoop)
        .Field("LoopCnt", &nvScalePumpLoop::LoopCnt)
        .Field("LoopDelay", &nvScalePumpLoop::LoopDelay)
        .Field("m_bPlay", &nvScalePumpLoop::PlayOnEnable)
        .Handler("SetPlay", &nvScalePumpLoop::SetPlay);
}

void nvScalePumpLoop::Begin() {
    if (ReadyDelayTime == 0) return Play(false);
    // Played while hidden: it pumps already.
    if (m_bPlayState) return;
    GetNode()->SetScale(ReadyStartScale);
    Run(PopIn()).OnComplete(this, [this] { Play(false); });
}

void nvScalePumpLoop::Play(bool bPlay) {
    if (m_bPlayState || StartScale == EndScale) return;
    m_easeBack.Kill();
    if (IsLoop && LoopCnt > 0)
        Run(Tween::Sequence(GetNode()).Append(Strokes(LoopCnt * 2)).AppendInterval(LoopDelay).SetLoops(Tween::Forever));
    else
        Run(Strokes(IsLoop ? Tween::Forever : 1));
    PlayOnEnable |= bPlay;
    m_bPlayState = true;
}

void nvScalePumpLoop::Stop(bool bStop) {
    if (!std::exchange(m_bPlayState, false)) return;
    Tween::KillAll(GetNode());
    if (!bStop) return GetNode()->SetScale(StartScale);
    // Not the widget's own tween: hiding the node meanwhile must not leave it swollen.
    m_easeBack = Tween::Scale(GetNode(), StartScale, kEaseBackSeconds).SetUnscaled(UnscaledTime);
    PlayOnEnable = false;
}
