#include "game/rewards/Reward_AutoCheckAndReceive.h"

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"

REGISTER_COMPONENT(Reward_AutoCheckAndReceive, Component);

void Reward_AutoCheckAndReceive::CheckAndReceiveEventRewards() {
    Log::Debug("[CheckAndReceiveEventRewards] checking for rewards to pay");
    isProcessingAutoRewards = true;
}
