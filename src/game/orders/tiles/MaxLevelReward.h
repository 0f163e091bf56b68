#pragma once

#include <string>

#include "game/orders/BarTile.h"

class Image;
class Label;

/// A badge on the order bar that pays diamonds for reaching the top of a chain.
class MaxLevelReward : public BarTile {
public:
    /// The values in `Player::xMaxLevelReward`.
    static constexpr int kWaiting = 3, kClaimed = 7;

    static void Describe(Schema<MaxLevelReward>& schema);

    void Set(const std::string& item, bool popIn);

private:
    void OnClickReward();

    Ref<Image> ItemImage;
    Ref<Label> RewardNumText;

    std::string m_sItem;
};
