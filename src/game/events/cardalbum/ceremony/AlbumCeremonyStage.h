#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// The album ceremony's stage, worked out from the time alone: every card of the theme in a grid, two light bars
/// that meet in the middle, the swirl into the centre and the burst. Stage units: 720 x 1280, y downwards.
namespace AlbumCeremonyStage {

inline constexpr float ENTRY_SPAN = 1.1f, ENTRY_SEC = 0.3f, ENTRY_HOLD = 1.0f;
inline constexpr float WAVE_AT = ENTRY_SPAN + ENTRY_SEC + ENTRY_HOLD;
inline constexpr float WAVE_CROSS_SEC = 2.65f;
inline constexpr float COLLIDE_AT = WAVE_AT + WAVE_CROSS_SEC / 2;
inline constexpr float GOLD_FADE = 1.6f;
inline constexpr float GATHER_WAIT = 3.2f;
inline constexpr float GATHER_AT = WAVE_AT + GATHER_WAIT;
inline constexpr float GATHER_SEC = 2.0f;
inline constexpr float BOOM_AT = GATHER_AT + GATHER_SEC;
inline constexpr float BURST_HOLD = 2.2f, BURST_FADE = 1.2f;
inline constexpr float AFTER_SEC = BURST_HOLD + BURST_FADE;
inline constexpr float ENTRY_SC_FROM = 0.45f;
inline constexpr float STAGE_W = 720, STAGE_H = 1280, STAGE_CX = 360, STAGE_CY = 620;
inline constexpr float GRID_CX = 360, GRID_CY = 640, GRID_W = 660, GRID_H = 980;
inline constexpr float CARD_W = 70, CARD_H = 80;
inline constexpr float CELL_FILL_X = 0.94f, CELL_FILL_Y = 0.93f;
inline constexpr int CARD_MAX = 200, CARD_BUILD_CHUNK = 20;
inline constexpr uint32_t CARD_SEED = 20260729;
inline constexpr int ITEM_MAX = 600, ITEM_BUILD_CHUNK = 60;
inline constexpr float ITEM_SIZE = 70;
inline constexpr uint32_t ITEM_SEED = 20261102;
inline constexpr float ITEM_SPD_MAX = 1320;
inline constexpr float WAVE_BAND = 0.17f, WAVE_LIFT = 88, WAVE_TILT = 0.14f, WAVE_SC = 0.18f;
inline constexpr float GOLD_LIFT = 30, GOLD_SC = 0.1f;
inline constexpr float BOB_AMP = 3, BOB_SPD = 2;
inline constexpr float GATHER_R = 40, SC_GATHER = 0.85f, GATHER_SWIRL = 2.2f, GATHER_SPIN = 4.0f;
inline constexpr float BURST_SPD_MIN = 420, BURST_SPD_VAR = 900, BURST_DECAY = 1.8f, BURST_FALL = 110,
                       BURST_SPIN = 9.0f;
inline constexpr float BURST_SC_BASE = 0.4f, BURST_SC_RATE = 1.4f, BURST_SC_MAX = 1.1f;
inline constexpr float DIM_SEC = 0.35f, DIM_ALPHA = 0.92f;
inline constexpr float AMBIENT_CY = 560, AMBIENT_R = 560, AMBIENT_A0 = 0.1f, AMBIENT_A1 = 0.26f;
inline constexpr float COLLIDE_CY = 660, COLLIDE_R0 = 160, COLLIDE_RATE = 520, COLLIDE_SEC = 1.5f, COLLIDE_ALPHA = 0.5f;
inline constexpr float CORE_R0 = 80, CORE_R1 = 220, CORE_A0 = 0.3f, CORE_A1 = 0.9f;
inline constexpr float BLOOM_R0 = 120, BLOOM_RATE = 900, BLOOM_SEC = 1.4f, BLOOM_ALPHA = 0.7f;
inline constexpr float BAR_W_CELL = 2.4f, BAR_H_RATIO = 1.3f, BAR_ALPHA = 0.34f;
inline constexpr int RAY_COUNT = 8;
inline constexpr float RAY_LEN0 = 180, RAY_RATE = 1500, RAY_W = 90, RAY_SEC = 1.1f, RAY_ALPHA = 0.55f, RAY_SPIN = 40;
inline constexpr float FLASH_SEC = 0.3f, FLASH_ALPHA = 0.9f;

inline constexpr Color CARD_COOL{0.86f, 0.86f, 0.92f, 1}, CARD_LIT{0.97f, 0.98f, 1.0f, 1},
    CARD_WARM{1.0f, 0.93f, 0.78f, 1}, COL_DIM{0.039f, 0.055f, 0.125f, 1}, COL_AMBIENT{1.0f, 0.78f, 0.43f, 1},
    COL_CORE{1.0f, 0.96f, 0.84f, 1}, COL_BAR{1.0f, 0.86f, 0.55f, 1}, COL_RAY{1.0f, 0.90f, 0.62f, 1},
    COL_FLASH{1.0f, 0.94f, 0.80f, 1};

struct CardSeed {
    float fSeatX = 0, fSeatY = 0, fCol = 0, fDelay = 0, fPhase = 0, fAngle = 0, fSpeed = 0, fSpin = 0;
};
struct ItemSeed {
    float fAngle = 0, fSpeed = 0, fSpin = 0;
};

/// A small generator of doubles in [0, 1) that repeats for a seed, so that each ceremony looks the same every time.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : m_state(seed * 2 + 1) {}
    double Next();

private:
    uint64_t m_state;
};

/// The rows of the grid, one a mini album in album order, empty ones left out, at most `CARD_MAX` cards in all.
std::vector<std::vector<std::string>> CollectRows(const std::vector<std::vector<std::string>>& albums);

struct Grid {
    int nCols = 1, nRows = 1, nCards = 0;
    float cellW = 1, cellH = 1, seatScale = 1, gridH = 1, lastCol = 0, waveSpeed = 1, waveBand = 1;
};
/// The grid's cells and wave for rows of these lengths, and the seat and timing of every card, into `seeds`.
Grid Layout(const std::vector<int>& rowLengths, std::vector<CardSeed>& seeds);
/// The burst of `count` reward icons.
void SeedItems(int count, std::vector<ItemSeed>& seeds);

/// What one image of the stage shows at a moment: hidden, or placed at a stage point.
struct Look {
    bool visible = false;
    Vec2 at;
    Vec2 size;
    float scale = 1;
    /// Radians, about the view axis; positive turns clockwise on screen, since stage y points down.
    float rotation = 0;
    Color color = Color::White();
};

float EaseOutBack(float x);
/// The dim behind the stage.
float DimAlpha(float t);
Look Ambient(float t);
Look Core(float t);
/// The left (0) or right (1) bar.
Look WaveBar(float t, int side, const Grid& grid);
Look Ray(float t, int index);
Look Flash(float t);
/// A card of the grid; from the burst on, pass `burstCards` false when icons burst instead of the cards.
Look Card(float t, const CardSeed& seed, const Grid& grid, bool burstCards = true);
Look Item(float t, const ItemSeed& seed);

/// The shared glow: the alpha of pixel (row, column) of the 64 x 64 picture.
uint8_t RadialAlpha(int row, int column);

}  // namespace AlbumCeremonyStage
