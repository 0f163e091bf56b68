#pragma once

#include <functional>

#include "engine/core/Math.h"

/// The motion of a pack that tears open: its timed stages, the rolled shape of each tear and of each half's fall.
/// Everything here is worked out from a time alone, so that any moment can be drawn again.
namespace TearMotion {

inline constexpr float GROW_DURATION = 0.28f, GROW_OVERSHOOT = 1.2f, GROW_STRETCH = 0.08f;
inline constexpr float GRIP_DURATION = 0.3f, GRIP_SCALE_X = 0.95f, GRIP_SCALE_Y = 1.03f, GRIP_TREMBLE = 0.0047f;
inline constexpr float TEAR_DURATION = 0.57f;
inline constexpr float TEAR_HOLD_END = 0.25f, TEAR_HOLD_PROGRESS = 0.2f;
inline constexpr float TEAR_STALL_LENGTH = 0.08f, TEAR_STALL_VARIANCE = 0.5f;
inline constexpr float TEAR_END_PROGRESS = 0.6f, TEAR_END_RANGE = 0.07f;
inline constexpr float TEAR_VARIANCE = 0.2f;
inline constexpr float TEAR_HITCH_CHANCE = 0.5f, TEAR_HITCH_LENGTH = 0.035f;
inline constexpr float TEAR_WOBBLE_FREQ_MIN = 3, TEAR_WOBBLE_FREQ_MAX = 6, TEAR_WOBBLE_STRENGTH = 0.5f;
inline constexpr float TEAR_OPEN_ANGLE = 10, TEAR_OPEN_POWER = 1.3f;
inline constexpr float TEAR_SEAM_OVERLAP = 0.005f;
inline constexpr float TEAR_TREMBLE_BASE = 0.0047f, TEAR_TREMBLE_GAIN = 0.0063f, TEAR_TREMBLE_STALL = 0.0094f;
inline constexpr float HIT_STOP = 0.08f;
inline constexpr float FALL_DURATION = 0.91f;
inline constexpr float TRAIL_STEP = 0.14f;

/// A random value from `min` to `max`; the engine's generator in play.
using Range = std::function<float(float min, float max)>;

struct Tear {
    float fHoldEnd = TEAR_HOLD_END, fHoldProgress = TEAR_HOLD_PROGRESS;
    float fStallEnd = TEAR_HOLD_END + TEAR_STALL_LENGTH;
    float fEndProgress = TEAR_END_PROGRESS;
    float fHitchStart = 0, fHitchLength = 0;
    float fLeftAngle = TEAR_OPEN_ANGLE, fRightAngle = TEAR_OPEN_ANGLE;
    float fTremble = 1;
    float fWobbleFreq = TEAR_WOBBLE_FREQ_MIN, fWobblePhase = 0;

    static Tear Roll(const Range& range);
};

struct Fall {
    float fDelay = 0, fSnapAngle = 17.2f, fSpinSpeed = 130, fSide = 1.8f, fUp = 0.8f, fGravity = 6;

    static Fall Roll(const Range& range);
};

/// The tear front's height as a share of the pack's, `tau` seconds into the tear phase; `stall` says that it stands.
float GetTearProgress(float tau, const Tear& tear, bool& stall);
/// The tremble amount while tearing, as a share of the height.
float TremblePerHeight(float progress, bool stall, const Tear& tear);
/// The squashed scale of the growing pack; `v` is the eased progress, whose overshoot is cut off.
Vec2 PoseGrow(float startScale, float v);
/// Where a half's origin moves so that it turns about `pivot` instead of itself.
Vec2 PeelOffset(float degrees, Vec2 pivot);

/// The insets of the two masks at a tear front: the lower one shows the pack below it, the upper one above it.
struct MaskInsets {
    Insets lower, upper;
};
MaskInsets TearFront(float progress, float height);

struct Pose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
};
/// One half, `t` seconds into its fall (before its delay is taken off). `direction` is +1 for the left half.
Pose PoseFall(Vec2 origin, float direction, const Fall& fall, float t, float height, float width);

}  // namespace TearMotion
