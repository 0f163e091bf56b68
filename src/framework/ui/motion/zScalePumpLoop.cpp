#include "framework/ui/motion/zScalePumpLoop.h"

REGISTER_COMPONENT(zScalePumpLoop, ScalePump);

void zScalePumpLoop::Describe(Schema<zScalePumpLoop>& schema) {
    schema.Field("bPlay", &zScalePumpLoop::bPlay)
        .Handler("Play", &zScalePumpLoop::Play)
        .Handler("Stop", &zScalePumpLoop::Stop)
        .Handler("SetEnable", &zScalePumpLoop::SetEnable);
}

void zScalePumpLoop::Begin() {
    bReady = true;
    if (ReadyDelayTime == 0) return onPlay();
    Kill();
    GetNode()->SetScale(0);
    // Stop kills the node's tweens, so the wait is not one of them: the node must not stay at scale 0.
    After(ReadyDelayTime, [this] { StartPopIn(); });
}

void zScalePumpLoop::StartPopIn() {
    Run(PopIn().SetDelay(0)).OnComplete(this, [this] { onPlay(); });
}

void zScalePumpLoop::Rest() {
    bReady = true;
    Tween::KillAll(GetNode());
}

void zScalePumpLoop::onPlay() {
    bReady = false;
    if (std::exchange(bPlay, true)) Play();
}

void zScalePumpLoop::Play() {
    if (IsActiveAndEnabled()) bReady = false;
    Kill();
    GetNode()->SetScale(StartScale);
    if (EndScale != StartScale) Run(Strokes(Tween::Forever));
}

void zScalePumpLoop::Stop() {
    Tween::KillAll(GetNode());
    if (!bReady) GetNode()->SetScale(StartScale);
}

void zScalePumpLoop::SetEnable(bool bFlag) {
    SetPlay(bFlag);
    bPlay = bFlag;
}

void zScalePumpLoop::SetPlay(bool bFlag) {
    if (bFlag) bReady ? Stop() : Play();
}
