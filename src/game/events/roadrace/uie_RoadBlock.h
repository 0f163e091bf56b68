#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;
class nvFlyEffect;

/// What one block of the road shows: the reward lying on it (an item, or a box on a box block) with its glow, and
/// what happens to it when the walker takes it: an item vanishes into its ceremony, a box flies to the strip of boxes
/// while a popup of its reward rises from the block. The window lays the blocks out, numbers and recycles them, and
/// pays what they carry; a block only shows it.
class uie_RoadBlock : public Component {
public:
    static void Describe(Schema<uie_RoadBlock>& schema);

    /// A new road index with what lies there. Below the start, or with nothing, the block shows no reward.
    void Init(int blockIndex, const nvItemPtr& reward, bool isBox);
    /// Shows the reward's picture and its glow, or hides both at once.
    void SetImage(bool active);
    /// The walker takes what lies here. A box flies to `boxTarget` (over the walker, under `flightParent`) and calls
    /// `done` when it lands; an item leaves the block at once and calls `done`. False when nothing lay here.
    bool GetReward(Node* boxTarget, Node* flightParent, const std::function<void()>& done);
    /// The popup of a box's reward: its picture, and its count when above 1.
    void ActiveGetRewardUI(const nvItemPtr& item);

    int blockIndex = 0;
    bool isBox = false;
    bool isReward = false;
    int curMultipleRatio = 1;
    std::string EventName;

    Ref<Image> _rewardItemImage, _boxRewardImage, _rewardUIImage;
    Ref<Node> _ItemParticle_Back, _BoxParticle_Back, _rewardUITrans, _rewardUITargetTrans;
    Ref<Label> _rewardUICountText;
    Ref<nvFlyEffect> _rewardUINvFlyEffect, _rewardBoxNvFlyEffect;

private:
    void ReturnBoxPicture();
    void ReturnPopup();

    nvItemPtr rewardItem;
    Vec2 m_boxHome, m_boxScale{1, 1}, m_popupHome;
    bool m_homesSet = false;
};
