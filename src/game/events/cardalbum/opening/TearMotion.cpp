#include "game/events/cardalbum/opening/TearMotion.h"

#include <algorithm>
#include <cmath>

namespace TearMotion {

namespace {

float Vary(const Range& range, float spread) {
    return range(1 - spread, 1 + spread);
}

}  // namespace

Tear Tear::Roll(const Range& range) {
    Tear t;
    t.fHoldEnd = TEAR_HOLD_END * Vary(range, TEAR_VARIANCE);
    t.fHoldProgress = TEAR_HOLD_PROGRESS * Vary(range, TEAR_VARIANCE);
    t.fEndProgress = TEAR_END_PROGRESS + range(-TEAR_END_RANGE, TEAR_END_RANGE);
    t.fLeftAngle = TEAR_OPEN_ANGLE * Vary(range, TEAR_VARIANCE);
    t.fRightAngle = TEAR_OPEN_ANGLE * Vary(range, TEAR_VARIANCE);
    t.fTremble = Vary(range, TEAR_VARIANCE);
    t.fWobbleFreq = range(TEAR_WOBBLE_FREQ_MIN, TEAR_WOBBLE_FREQ_MAX);
    t.fWobblePhase = range(0, 2 * kPi);
    t.fStallEnd = t.fHoldEnd + TEAR_STALL_LENGTH * Vary(range, TEAR_STALL_VARIANCE);
    t.fHitchLength = range(0, 1) < TEAR_HITCH_CHANCE ? TEAR_HITCH_LENGTH : 0;
    t.fHitchStart = t.fStallEnd + (TEAR_DURATION - t.fHitchLength - t.fStallEnd) * range(0.3f, 0.6f);
    return t;
}

Fall Fall::Roll(const Range& range) {
    const auto vary = [&] { return range(0.75f, 1.25f); };
    Fall f;
    f.fDelay = range(0, 0.06f);
    f.fSnapAngle = 17.2f * vary();
    f.fSpinSpeed = 130 * vary();
    f.fSide = 1.8f * vary();
    f.fUp = 0.8f * vary();
    f.fGravity = 6 * vary();
    return f;
}

float GetTearProgress(float tau, const Tear& tear, bool& stall) {
    stall = false;
    const float envelope = std::sin(kPi * std::clamp(tau / TEAR_DURATION, 0.f, 1.f));
    const float w = 2 * kPi * tear.fWobbleFreq;
    const float t = std::clamp(tau + envelope * (TEAR_WOBBLE_STRENGTH / w) * std::sin(tear.fWobblePhase + w * tau), 0.f,
                               TEAR_DURATION);
    if (t < tear.fHoldEnd) {
        const float left = 1 - t / tear.fHoldEnd;
        return tear.fHoldProgress * (1 - left * left);
    }
    if (t < tear.fStallEnd) {
        stall = true;
        return tear.fHoldProgress;
    }
    float d = t - tear.fStallEnd;
    const float hitchLength = tear.fHitchLength;
    const float hitchAt = tear.fHitchStart - tear.fStallEnd;
    if (hitchLength > 0 && d > hitchAt) {
        stall = d < hitchAt + hitchLength;
        d = std::max(hitchAt, d - hitchLength);
    }
    const float span = TEAR_DURATION - tear.fStallEnd - hitchLength;
    const float f = span > 0 ? std::clamp(d / span, 0.f, 1.f) : 1.f;
    return tear.fHoldProgress + (tear.fEndProgress - tear.fHoldProgress) * f * f;
}

float TremblePerHeight(float progress, bool stall, const Tear& tear) {
    const float amount =
        stall ? TEAR_TREMBLE_STALL : TEAR_TREMBLE_BASE + TEAR_TREMBLE_GAIN * progress / tear.fEndProgress;
    return amount * tear.fTremble;
}

Vec2 PoseGrow(float startScale, float v) {
    v = std::clamp(v, 0.f, 1.f);
    const float s = startScale + (1 - startScale) * v;
    const float bulge = GROW_STRETCH * std::sin(kPi * v);
    return {s * (1 - 0.6f * bulge), s * (1 + bulge)};
}

Vec2 PeelOffset(float degrees, Vec2 pivot) {
    return pivot - pivot.Rotated(degrees);
}

MaskInsets TearFront(float progress, float height) {
    const float h = height, p = progress;
    MaskInsets m;
    m.lower = {0, 0, 0, std::max(0.f, h * p - TEAR_SEAM_OVERLAP * h)};
    m.upper = {-h, h - h * p, -h, -h};
    return m;
}

Pose PoseFall(Vec2 origin, float direction, const Fall& fall, float t, float height, float width) {
    const float d = direction, h = height;
    const float snap = fall.fSnapAngle * d;
    const Vec2 base = PeelOffset(snap, {0, -h / 2});
    const Vec2 arm{d * width * -0.25f, 0};
    const Vec2 a0 = arm.Rotated(snap);
    t = std::max(t - fall.fDelay, 0.f);
    const float angle = snap + t * fall.fSpinSpeed * d;
    const Vec2 a1 = arm.Rotated(angle);
    const float grow = 1 + 0.18f * std::clamp(t / 0.85f, 0.f, 1.f);
    Pose pose;
    pose.position =
        origin + base + a0 - a1 * grow +
        Vec2{-d * fall.fSide * h * (1 - std::exp(-2 * t)) / 2, h * (fall.fUp * t - fall.fGravity * t * t / 2)};
    pose.rotation = angle;
    pose.scale = {grow, grow};
    pose.alpha = std::clamp(1 - std::max(t - 0.45f, 0.f) / 0.4f, 0.f, 1.f);
    return pose;
}

}  // namespace TearMotion
