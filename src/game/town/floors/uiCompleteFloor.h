#pragma once

#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Label;
class Rig;

/// The popup "CompleteFloor": it shows a finished floor's reward, and its button opens the next floor.
class uiCompleteFloor : public GamePopup {
public:
    static void Describe(Schema<uiCompleteFloor>& schema);

    void onOpen() override { Open(); }
    void Open();
    /// The only way on is to take the reward.
    void OnBackKeyClicked() override {}

private:
    void OnClickReward();

    Ref<Rig> ManagerRig, GuestRig;
    Ref<Label> NameText;
    Ref<Node> RewardGroup;
    /// The last reward flies first.
    bool IsRewardReverse = false;

    std::vector<nvItemPtr> m_rewards;
};
