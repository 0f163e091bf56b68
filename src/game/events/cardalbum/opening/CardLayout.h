#pragma once

#include <vector>

#include "engine/core/Math.h"

/// Where the cards of an opened pack stand and how they get there: the grid by number of cards, the arc out of the
/// pack and the fan of the cards inside it. Positions are in the local space of the card centre, y up.
namespace CardLayout {

inline constexpr float PITCH_X = 180, PITCH_Y = 280;
inline constexpr int MAX_CARDS_PER_ROW = 3, MAX_ROWS = 3;
inline constexpr float CARD_APPEAR_DELAY = 0.05f;
inline constexpr float CARD_ANIMATION_DURATION = 0.6f;
inline constexpr float CARD_FLIP_DURATION = 0.5f;
inline constexpr float CARD_FLIP_LEAD = 0.68f;
inline constexpr float ARC_HEIGHT = 260, ARC_SPREAD = 0.35f;
inline constexpr float FAN_ANGLE = 22;
inline constexpr int MOUTH_SPARKS = 6;
inline constexpr float PACK_CARD_INSIDE_HEIGHT = 0.4f;
inline constexpr float PACK_CARD_HEIGHT_RATIO = 0.62f;
inline constexpr float PACK_DROP_DELAY = 0.3f;
inline constexpr float PACK_SIZE_SCALE = 1.8f;
inline constexpr float CARD_START_SCALE_RATIO = 0.42f;
inline constexpr float CARD_FLOAT_MOVE = 11, CARD_FLOAT_ANGLE = 1.4f, CARD_FLOAT_DURATION = 1.05f;
inline constexpr float COLLECT_RECOIL_PULL = 0.28f, COLLECT_RECOIL_HOLD = 0.06f, COLLECT_RECOIL_RATIO = 0.07f,
                       COLLECT_RECOIL_SCALE = 1.06f, COLLECT_RECOIL_TILT = 6;
inline constexpr float COLLECT_CARD_FLY_DURATION = 0.3f, COLLECT_CARD_DELAY = 0.045f, COLLECT_CARD_END_SCALE = 0.15f,
                       COLLECT_FADE_RATIO = 0.2f;
inline constexpr int CARD_ARRIVE_SOUND_STEPS = 5;
inline constexpr float ALBUM_PUNCH_ANGLE = 18, ALBUM_PUNCH_DURATION = 0.3f;
inline constexpr float BOING_SCALE = 1.2f, BOING_DURATION = 0.07f;
inline constexpr float ALBUM_BUTTON_SLIDE_DURATION = 0.4f;
inline constexpr float MORPH_MOVE_DURATION = 0.42f;
inline constexpr float MORPH_PULSE_SCALE = 1.12f, MORPH_PULSE_HALF = 0.11f;
inline constexpr float MORPH_SPLIT_DURATION = 0.3f, MORPH_SPLIT_TILT = 10;
inline constexpr float JOKER_SPIN_DURATION = 0.45f, JOKER_SPIN_ANGLE = 450, JOKER_SPIN_GROWTH = 1.08f;
inline constexpr float MORPH_POP_SCALE = 1.22f, MORPH_POP_DURATION = 0.1f;
inline constexpr float MORPH_SETTLE_DURATION = 0.24f;
inline constexpr float MORPH_STAGGER = 0.08f;
inline constexpr float BONUS_POP_DELAY = 0.18f, BONUS_POP_DURATION = 0.38f, BONUS_POP_PUNCH = 1.1f,
                       BONUS_POP_PUNCH_TIME = 0.1f;
/// The last card's sequence lasts this much longer than its flight, so that it outlasts that card's flip.
inline constexpr float LAST_CARD_TAIL =
    CARD_FLIP_DURATION + CARD_ANIMATION_DURATION * CARD_FLIP_LEAD - CARD_ANIMATION_DURATION;

int GetRowCount(int count);
int GetColumnsInRow(int row, int count);
float GetCardScaleByCount(int count);
float GetSpacingMultiplierByCount(int count);
float GetYOffsetByCount(int count);
/// The places of `count` cards (none for fewer than one), into `out`, which keeps its storage.
void CalculateCardPositions(int count, std::vector<Vec2>& out);
std::vector<Vec2> CalculateCardPositions(int count);

/// Gives each shown slot the number of shown slots before it, and -1 to a hidden one; answers the shown count.
int Layout_Assign(const std::vector<bool>& shown, std::vector<int>& layout);
/// The slot a bonus card pops out of, -1 for none: a slot with a source is not laid out until it pops.
int BonusPopOut_Source(int fromSlot);

/// The outermost cards start tilted outward: degrees about the view axis.
float CardLaunch_FanAngle(Vec2 target, float spacingX);
/// The starting scale of a card inside a pack: a share of its final scale, and never taller than the pack allows.
float CardLaunch_StartScale(float targetScale, float packHeight, float cardHeight);
Vec2 QuadBezier(Vec2 a, Vec2 c, Vec2 b, float t);
/// The control point of a card's arc from `origin` to `target`.
Vec2 ArcControl(Vec2 origin, Vec2 target, float lift);
/// The arrival sound of the n-th card of a collection, from 0.
int ArriveSoundStep(int completed);
/// How long the pack waits before it fades, given the delay after the tear: its halves' fall is never cut short.
float DropAwayWait(float delay);

}  // namespace CardLayout
