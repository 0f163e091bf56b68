#include "game/events/cardalbum/ceremony/AlbumCeremonyStage.h"

#include <algorithm>
#include <cmath>

namespace AlbumCeremonyStage {

namespace {

constexpr float kTwoPi = 2 * kPi;

Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

Look Glow(Vec2 at, float radius, float alpha, Color color) {
    Look look;
    look.visible = alpha > 0.001f;
    look.at = at;
    look.size = {2 * radius, 2 * radius};
    look.color = color.WithAlpha(alpha);
    return look;
}

/// The burst from the centre: where a seed has flown `et` seconds after it.
void Burst(float et, float angle, float speed, float spin, Look& look) {
    const float k = (1 - std::exp(-BURST_DECAY * et)) / BURST_DECAY;
    look.at = {STAGE_CX + k * speed * std::cos(angle), STAGE_CY + k * speed * std::sin(angle) + BURST_FALL * et * et};
    look.scale = std::clamp(BURST_SC_BASE + BURST_SC_RATE * et, 0.f, BURST_SC_MAX);
    look.rotation = spin * et;
}

}  // namespace

double SeededRandom::Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::vector<std::vector<std::string>> CollectRows(const std::vector<std::vector<std::string>>& albums) {
    std::vector<std::vector<std::string>> rows;
    size_t total = 0;
    for (const auto& album : albums) {
        if (total >= CARD_MAX) break;
        if (album.empty()) continue;
        const size_t take = std::min(album.size(), CARD_MAX - total);
        rows.emplace_back(album.begin(), album.begin() + static_cast<std::ptrdiff_t>(take));
        total += take;
    }
    return rows;
}

Grid Layout(const std::vector<int>& rowLengths, std::vector<CardSeed>& seeds) {
    Grid grid;
    grid.nRows = static_cast<int>(rowLengths.size());
    grid.nCols = 1;
    grid.nCards = 0;
    for (int n : rowLengths) {
        grid.nCols = std::max(grid.nCols, n);
        grid.nCards += n;
    }
    seeds.clear();
    if (grid.nCards == 0) return grid;
    float cellW = GRID_W / grid.nCols, cellH = GRID_H / grid.nRows;
    constexpr float kAspect = CARD_W / CARD_H;
    if (cellW / cellH > kAspect)
        cellW = cellH * kAspect;
    else
        cellH = cellW / kAspect;
    grid.cellW = cellW;
    grid.cellH = cellH;
    grid.seatScale = std::min(cellW * CELL_FILL_X / CARD_W, cellH * CELL_FILL_Y / CARD_H);
    grid.gridH = cellH * grid.nRows;
    grid.lastCol = static_cast<float>(grid.nCols - 1);
    grid.waveSpeed = std::max(1.f, grid.lastCol) / WAVE_CROSS_SEC;
    grid.waveBand = std::max(0.5f, grid.nCols * WAVE_BAND);

    SeededRandom random(CARD_SEED);
    seeds.reserve(grid.nCards);
    for (int r = 0; r < grid.nRows; ++r) {
        const int n = rowLengths[r];
        const float colOff = (grid.nCols - n) / 2.f;
        const float rowT = grid.nRows > 1 ? static_cast<float>(r) / (grid.nRows - 1) : 0.f;
        for (int c = 0; c < n; ++c) {
            CardSeed seed;
            seed.fCol = colOff + c;
            seed.fSeatX = GRID_CX + cellW * (seed.fCol - grid.lastCol / 2);
            seed.fSeatY = GRID_CY + cellH * (r - (grid.nRows - 1) / 2.f);
            seed.fDelay = ((grid.lastCol > 0 ? seed.fCol / grid.lastCol : 0.f) + rowT) / 2 * ENTRY_SPAN;
            seed.fPhase = static_cast<float>(kTwoPi * random.Next());
            seed.fAngle = static_cast<float>(kTwoPi * random.Next());
            seed.fSpeed = static_cast<float>(BURST_SPD_MIN + BURST_SPD_VAR * random.Next());
            seed.fSpin = static_cast<float>((random.Next() - 0.5) * BURST_SPIN);
            seeds.push_back(seed);
        }
    }
    return grid;
}

void SeedItems(int count, std::vector<ItemSeed>& seeds) {
    seeds.clear();
    SeededRandom random(ITEM_SEED);
    for (int i = 0; i < count; ++i) {
        ItemSeed seed;
        seed.fAngle = static_cast<float>(kTwoPi * random.Next());
        seed.fSpeed = static_cast<float>(std::sqrt(random.Next()) * ITEM_SPD_MAX);
        seed.fSpin = static_cast<float>((random.Next() - 0.5) * BURST_SPIN);
        seeds.push_back(seed);
    }
}

float EaseOutBack(float x) {
    const float u = x - 1;
    return 1 + 3.6f * u * u * u + 2.6f * u * u;
}

float DimAlpha(float t) {
    return DIM_ALPHA * Clamp01(t / DIM_SEC);
}

Look Ambient(float t) {
    const float et = t - BOOM_AT;
    const float g = Clamp01((t - GATHER_AT) / GATHER_SEC);
    const float alpha =
        t < BOOM_AT ? AMBIENT_A0 + (AMBIENT_A1 - AMBIENT_A0) * g : AMBIENT_A1 * Clamp01(1 - et / BLOOM_SEC);
    return Glow({STAGE_CX, AMBIENT_CY}, AMBIENT_R, alpha, COL_AMBIENT);
}

Look Core(float t) {
    const float et = t - BOOM_AT, collide = t - COLLIDE_AT;
    if (t >= BOOM_AT)
        return Glow({STAGE_CX, STAGE_CY}, BLOOM_R0 + BLOOM_RATE * et, BLOOM_ALPHA * Clamp01(1 - et / BLOOM_SEC),
                    COL_CORE);
    if (t > GATHER_AT) {
        const float g = Clamp01((t - GATHER_AT) / GATHER_SEC);
        return Glow({STAGE_CX, STAGE_CY}, CORE_R0 + (CORE_R1 - CORE_R0) * g, CORE_A0 + (CORE_A1 - CORE_A0) * g,
                    COL_CORE);
    }
    if (t <= COLLIDE_AT) return {};
    return Glow({STAGE_CX, COLLIDE_CY}, COLLIDE_R0 + COLLIDE_RATE * collide,
                COLLIDE_ALPHA * Clamp01(1 - collide / COLLIDE_SEC), COL_CORE);
}

Look WaveBar(float t, int side, const Grid& grid) {
    if (t >= BOOM_AT || grid.nCards == 0) return {};
    const float w = (t - WAVE_AT) * grid.waveSpeed;
    const float column = side == 0 ? w : grid.lastCol - w;
    const float outside = column < 0 ? -column : column > grid.lastCol ? column - grid.lastCol : 0.f;
    Look look;
    const float alpha = BAR_ALPHA * Clamp01(1 - outside / grid.waveBand);
    look.visible = alpha > 0.001f;
    look.at = {STAGE_CX + grid.cellW * (column - grid.lastCol / 2), GRID_CY};
    look.size = {BAR_W_CELL * grid.cellW, BAR_H_RATIO * grid.gridH};
    look.color = COL_BAR.WithAlpha(alpha);
    return look;
}

Look Ray(float t, int index) {
    if (t < BOOM_AT) return {};
    const float et = t - BOOM_AT;
    const float k = 1 - et / RAY_SEC;
    if (k < 0) return {};
    const float degrees = RAY_SPIN * et + 45.f * index;
    const float angle = degrees * kDegToRad;
    const float length = RAY_LEN0 + RAY_RATE * et;
    Look look;
    const float alpha = RAY_ALPHA * std::min(1.f, k);
    look.visible = alpha > 0.001f;
    look.at = {STAGE_CX + length / 2 * std::cos(angle), STAGE_CY + length / 2 * std::sin(angle)};
    look.size = {length, RAY_W * std::min(1.f, k)};
    look.rotation = angle;
    look.color = COL_RAY.WithAlpha(alpha);
    return look;
}

Look Flash(float t) {
    if (t < BOOM_AT) return {};
    Look look;
    const float alpha = FLASH_ALPHA * Clamp01(1 - (t - BOOM_AT) / FLASH_SEC);
    look.visible = alpha > 0.001f;
    look.at = {STAGE_W / 2, STAGE_H / 2};
    look.size = {STAGE_W, STAGE_H};
    look.color = COL_FLASH.WithAlpha(alpha);
    return look;
}

Look Card(float t, const CardSeed& seed, const Grid& grid, bool burstCards) {
    Look look;
    look.size = {CARD_W, CARD_H};
    if (t >= BOOM_AT) {
        if (!burstCards) return look;
        const float et = t - BOOM_AT;
        const float f = 1 - (et - BURST_HOLD) / BURST_FADE;
        if (f < 0) return look;
        look.visible = true;
        Burst(et, seed.fAngle, seed.fSpeed, seed.fSpin, look);
        look.color = CARD_WARM.WithAlpha(std::min(1.f, f));
        return look;
    }
    const float e = Clamp01((t - seed.fDelay) / ENTRY_SEC);
    if (e <= 0) return look;
    const float alpha = Clamp01(3 * e);
    const float entryScale = ENTRY_SC_FROM + (1 - ENTRY_SC_FROM) * Clamp01(EaseOutBack(e));

    const float w = (t - WAVE_AT) * grid.waveSpeed;
    float k = 0;
    for (const float bar : {w, grid.lastCol - w})
        k = std::max(k, Clamp01(1 - std::abs(seed.fCol - bar) / grid.waveBand));
    const float c = std::sin(kPi * k);
    const float tilt = WAVE_TILT * c * (seed.fCol < grid.lastCol / 2 ? 1 : -1);

    const float collide = t - COLLIDE_AT;
    float b = 0;
    if (t > COLLIDE_AT)
        b = Clamp01(1 - collide / GOLD_FADE) *
            Clamp01(1 - std::abs(seed.fCol - grid.lastCol / 2) / std::max(1.f, grid.lastCol / 2 + 0.5f));

    Vec2 at{seed.fSeatX, seed.fSeatY - (WAVE_LIFT * c + GOLD_LIFT * b) + BOB_AMP * std::sin(BOB_SPD * t + seed.fPhase)};
    float scale = entryScale * (1 + WAVE_SC * c + GOLD_SC * b) * grid.seatScale;
    float rotation = tilt;

    const float g = Clamp01((t - GATHER_AT) / GATHER_SEC);
    const float eased = g * g * g;
    if (eased > 0) {
        const float swirl = GATHER_SWIRL * eased;
        const Vec2 d = at - Vec2{STAGE_CX, STAGE_CY};
        at = Vec2{STAGE_CX + d.x * std::cos(swirl) - d.y * std::sin(swirl),
                  STAGE_CY + d.x * std::sin(swirl) + d.y * std::cos(swirl)};
        const Vec2 ring{STAGE_CX + GATHER_R * (1 - eased) * std::cos(seed.fPhase),
                        STAGE_CY + GATHER_R * (1 - eased) * std::sin(seed.fPhase)};
        at = at + (ring - at) * eased;
        scale *= 1 - SC_GATHER * eased;
        b = std::max(b, eased);
        rotation = GATHER_SPIN * eased + (1 - eased) * tilt;
    }
    look.visible = true;
    look.at = at;
    look.scale = scale;
    look.rotation = rotation;
    look.color = Mix(Mix(CARD_COOL, CARD_LIT, Clamp01(c)), CARD_WARM, Clamp01(b)).WithAlpha(alpha);
    return look;
}

Look Item(float t, const ItemSeed& seed) {
    Look look;
    look.size = {ITEM_SIZE, ITEM_SIZE};
    if (t < BOOM_AT) return look;
    const float et = t - BOOM_AT;
    const float alpha = Clamp01(1 - (et - BURST_HOLD) / BURST_FADE);
    if (alpha <= 0) return look;
    look.visible = true;
    Burst(et, seed.fAngle, seed.fSpeed, seed.fSpin, look);
    look.color = Color::White().WithAlpha(alpha);
    return look;
}

uint8_t RadialAlpha(int row, int column) {
    const float di = row - 31.5f, dj = column - 31.5f;
    const float a = Clamp01(1 - std::sqrt(di * di + dj * dj) / 31.5f);
    return static_cast<uint8_t>(255 * a * a);
}

}  // namespace AlbumCeremonyStage
