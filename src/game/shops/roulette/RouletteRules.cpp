#include "game/shops/roulette/RouletteRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"

namespace RouletteRules {

int BoardOf(int count) {
    return std::clamp(count, 0, 2);
}

bool IsDiamondStage(int count) {
    return count >= 2 && count <= kMaxSpinCount;
}

int AdDiamondPrice(int tablePrice) {
    return std::max(tablePrice, kMinAdDiamond);
}

int DiamondPrice(int count, int first, int step) {
    return first + (count - 2) * step;
}

Turns ParseTurns(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, '~');
    Turns turns{parts.empty() ? 0 : Strings::ToInt(parts[0]), parts.size() > 1 ? Strings::ToInt(parts[1]) : 0};
    if (turns.min < 1) turns.min = 5;
    if (turns.max < turns.min) turns.max = turns.min;
    return turns;
}

std::vector<nvItemPtr> FillSlots(const std::vector<nvItemPtr>& items) {
    const std::vector<nvItemPtr> source = items.empty() ? std::vector{nvItem::Make("", 1)} : items;
    std::vector<nvItemPtr> slots;
    for (int i = 0; i < kSlots; ++i) slots.push_back(source[i % source.size()]);
    return slots;
}

float EndAngle(float current, int slot, int turns) {
    const float target = static_cast<float>(slot) * kAngleStep;
    const float gap = std::clamp(current - target - std::floor((current - target) / 360) * 360, 0.f, 360.f);
    return current - static_cast<float>(turns) * 360 - gap;
}

int SlotOfAngle(float angle) {
    const int slot = static_cast<int>(std::floor((angle + kAngleStep / 2) / kAngleStep)) % kSlots;
    return slot < 0 ? slot + kSlots : slot;
}

}  // namespace RouletteRules
