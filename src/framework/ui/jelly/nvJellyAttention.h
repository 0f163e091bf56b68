#pragma once

#include "framework/ui/jelly/JellyTrigger.h"

/// Starts a jelly's idle wobble, after a delay.
class nvJellyAttention : public JellyTrigger {
public:
    static void Describe(Schema<nvJellyAttention>& schema);

    void Play();
    void PlayNow();
    void Stop();

    bool _playOnEnable = false;
    float _startDelay = 0;

protected:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }
};
