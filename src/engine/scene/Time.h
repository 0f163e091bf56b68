#pragma once

#include <cstdint>

/// The stage's time, in seconds. It moves only from frame to frame.
namespace Time {

/// This frame's step, scaled.
float Delta();
float UnscaledDelta();
/// The sum of the scaled steps.
double Now();
/// The sum of the unscaled steps.
double Real();
int64_t FrameCount();

float Scale();
void SetScale(float scale);

}  // namespace Time
