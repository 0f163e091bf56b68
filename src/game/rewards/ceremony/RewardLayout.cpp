#include "game/rewards/ceremony/RewardLayout.h"

#include <algorithm>
#include "engine/core/Strings.h"

namespace RewardLayout {

void SortRewards(RewardList& rewards) {
    std::ranges::stable_sort(rewards, {}, [](const RewardPtr& reward) {
        return reward->recieveRewardType == RecieveRewardType::GameItem ? RecieveRewardType::Item
                                                                        : reward->recieveRewardType;
    });
}

RewardList SortInsideRewards(RewardList rewards) {
    std::ranges::stable_sort(rewards, [](const RewardPtr& a, const RewardPtr& b) {
        return Strings::Collate(a->assetType(), b->assetType()) < 0;
    });
    SortRewards(rewards);
    return rewards;
}

std::vector<int> CalculateSmartLayout(int total, int maxPerRow) {
    if (total < 1) return {};
    const int rows = (total + maxPerRow - 1) / maxPerRow;
    std::vector<int> sizes(rows, total / rows);
    for (int row = 0; row < total % rows; ++row) ++sizes[row];
    return sizes;
}

std::vector<Vec2> PreCalculatePositions(int count, float width) {
    const std::vector<int> rows = CalculateSmartLayout(count);
    std::vector<Vec2> slots;
    const int widest = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    float pitch = ICON_SIZE;
    if (width > 0 && widest > 0) pitch = std::min(pitch, (width - 2 * kSideRoom) / static_cast<float>(widest));
    float y = ICON_SIZE * (static_cast<float>(rows.size()) - 1) / 2;
    for (const int columns : rows) {
        for (int column = 0; column < columns; ++column) slots.push_back({pitch * (column - (columns - 1) / 2.f), y});
        y -= ICON_SIZE;
    }
    return slots;
}

Fan::Place Fan::At(int index, int count) const {
    const float fromMiddle = index - (count - 1) / 2.f;
    const float angle = count > 1 ? kPi * index / (count - 1) : kPi / 2;
    return {{spacing * fromMiddle, rise * std::sin(angle) - depth}, -5 * fromMiddle, scale};
}

}  // namespace RewardLayout
