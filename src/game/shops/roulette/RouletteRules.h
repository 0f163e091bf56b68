#pragma once

#include <string_view>
#include <vector>

#include "framework/foundation/cells/nvItem.h"

/// The numbers of the daily wheel, apart from any screen.
namespace RouletteRules {

inline constexpr int kSlots = 8;
inline constexpr float kAngleStep = 45;
/// The last of the day's spins that diamonds pay for; the next spin is tomorrow's free one.
inline constexpr int kMaxSpinCount = 12;
inline constexpr int kMinAdDiamond = 15;

/// The wheel of a day's count: free, advert, diamonds.
int BoardOf(int count);
bool IsDiamondStage(int count);
/// The price of the second spin, for a player who pays diamonds in place of the advert.
int AdDiamondPrice(int tablePrice);
/// The price of spin `count` + 1, from the third on.
int DiamondPrice(int count, int first, int step);

struct Turns {
    int min = 5, max = 5;
};
/// "3~6", "3" or nothing.
Turns ParseTurns(std::string_view text);

/// The wheel's eight slots, the items repeated in turn; an empty list gives empty slots.
std::vector<nvItemPtr> FillSlots(const std::vector<nvItemPtr>& items);
/// The angle, turning backwards, at which `slot` comes to rest under the pointer after `turns` whole turns.
float EndAngle(float current, int slot, int turns);
/// The slot under the pointer at an angle.
int SlotOfAngle(float angle);

}  // namespace RouletteRules
