#include "framework/ui/jelly/nvJellyAttention.h"

REGISTER_COMPONENT(nvJellyAttention, JellyTrigger);

void nvJellyAttention::Describe(Schema<nvJellyAttention>& schema) {
    schema.Field("_playOnEnable", &nvJellyAttention::_playOnEnable)
        .Field("_startDelay", &nvJellyAttention::_startDelay)
        .Handler("Play", &nvJellyAttention::Play)
        .Handler("PlayNow", &nvJellyAttention::PlayNow)
        .Handler("Stop", &nvJellyAttention::Stop);
}

void nvJellyAttention::OnEnable() {
    if (_playOnEnable) Play();
}

void nvJellyAttention::Play() {
    CancelInvoke();
    if (_startDelay > 0)
        Invoke(_startDelay, [this] { PlayNow(); });
    else
        PlayNow();
}

void nvJellyAttention::PlayNow() {
    if (_jelly) _jelly->StartIdle();
}

void nvJellyAttention::Stop() {
    CancelInvoke();
    if (_jelly) _jelly->Stop();
}
