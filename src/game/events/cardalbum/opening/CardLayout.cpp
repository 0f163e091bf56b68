#include "game/events/cardalbum/opening/CardLayout.h"

#include <algorithm>
#include <cmath>

namespace CardLayout {

int GetRowCount(int count) {
    if (count < 4) return 1;
    if (count < 7) return 2;
    return std::min((count + MAX_CARDS_PER_ROW - 1) / MAX_CARDS_PER_ROW, MAX_ROWS);
}

int GetColumnsInRow(int row, int count) {
    return std::min(count - MAX_CARDS_PER_ROW * row, MAX_CARDS_PER_ROW);
}

float GetCardScaleByCount(int count) {
    switch (count) {
        case 1: return 1.35f;
        case 2: return 1.17f;
        case 3: return 1.035f;
        default: return 0.9f;
    }
}

float GetSpacingMultiplierByCount(int count) {
    switch (count) {
        case 1: return 1.5f;
        case 2: return 1.3f;
        case 3: return 1.15f;
        default: return 1;
    }
}

float GetYOffsetByCount(int count) {
    switch (count) {
        case 1: return 130;
        case 2: return 110;
        case 3: return 90;
        default: return 50;
    }
}

void CalculateCardPositions(int count, std::vector<Vec2>& out) {
    out.clear();
    if (count < 1) return;
    const int rows = GetRowCount(count);
    const float factor = GetSpacingMultiplierByCount(count);
    const float y0 = GetYOffsetByCount(count);
    const float dx = PITCH_X * factor, dy = PITCH_Y * factor;
    for (int i = 0; i < count; ++i) {
        const int column = i % MAX_CARDS_PER_ROW, row = i / MAX_CARDS_PER_ROW;
        const int columns = GetColumnsInRow(row, count);
        // Rows beyond the third go on below it with the same pitch; the block is centred on three at most.
        out.push_back({dx * column - dx * (columns - 1) / 2.f, y0 + dy * (rows - 1) / 2.f - dy * row});
    }
}

std::vector<Vec2> CalculateCardPositions(int count) {
    std::vector<Vec2> out;
    CalculateCardPositions(count, out);
    return out;
}

int Layout_Assign(const std::vector<bool>& shown, std::vector<int>& layout) {
    layout.assign(shown.size(), -1);
    int next = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) layout[i] = next++;
    return next;
}

int BonusPopOut_Source(int fromSlot) {
    return fromSlot >= 0 ? fromSlot : -1;
}

float CardLaunch_FanAngle(Vec2 target, float spacingX) {
    return spacingX > 0 ? -FAN_ANGLE * (target.x / spacingX) : 0;
}

float CardLaunch_StartScale(float targetScale, float packHeight, float cardHeight) {
    float scale = targetScale * CARD_START_SCALE_RATIO;
    if (cardHeight > 0) scale = std::min(scale, packHeight * PACK_CARD_HEIGHT_RATIO / cardHeight);
    return scale;
}

Vec2 QuadBezier(Vec2 a, Vec2 c, Vec2 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

Vec2 ArcControl(Vec2 origin, Vec2 target, float lift) {
    return {origin.x + (0.5f + ARC_SPREAD) * (target.x - origin.x), std::max(origin.y, target.y) + lift};
}

int ArriveSoundStep(int completed) {
    return std::min(completed + 1, CARD_ARRIVE_SOUND_STEPS);
}

float DropAwayWait(float delay) {
    constexpr float kFade = 0.3f, kFall = 0.91f;
    return std::max(delay + kFade, kFall) - kFade;
}

}  // namespace CardLayout
