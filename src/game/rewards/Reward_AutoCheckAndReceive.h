#pragma once

#include "engine/scene/Component.h"

/// Hears that the reward queue has gone idle with the town on top.
class Reward_AutoCheckAndReceive : public Component {
public:
    static inline Ref<Reward_AutoCheckAndReceive> inst;

    void CheckAndReceiveEventRewards();

    bool isProcessingAutoRewards = false;

private:
    void Awake() override { inst = this; }
};
