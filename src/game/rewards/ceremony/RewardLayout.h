#pragma once

#include "game/rewards/Reward_SQ.h"

/// The order of a ceremony's tiles, and their places in design units.
namespace RewardLayout {

inline constexpr float ICON_SIZE = 144;
inline constexpr int kMostPerRow = 5;

/// Plain rewards, then event items, boxes and card packs; each kind in the order in which it came.
void SortRewards(RewardList& rewards);
/// The same kinds, each by id.
RewardList SortInsideRewards(RewardList rewards);

/// The sizes of rows that are as even as can be, the longer ones first.
std::vector<int> CalculateSmartLayout(int total, int maxPerRow = kMostPerRow);
/// Room kept clear on either side of a row, within the width that the grid is given.
inline constexpr float kSideRoom = 36;
/// A grid that is centred on the origin. Given the width of the screen, a row that would reach its sides draws its
/// tiles closer together, so that they keep `kSideRoom` clear of them.
std::vector<Vec2> PreCalculatePositions(int count, float width = 0);

/// The arc in which boxes and packs wait under the stage.
struct Fan {
    struct Place {
        Vec2 position;
        float rotation = 0;
        float scale = 1;
    };
    Place At(int index, int count) const;

    float spacing, rise, depth, scale;
};
inline constexpr Fan kWaitingRow{22, 6, 160, 0.55f};
inline constexpr Fan kCardPackFan{20, 5, 150, 0.6f};

}  // namespace RewardLayout
