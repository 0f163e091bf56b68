#pragma once

#include <string>

#include "Voices.h"

namespace content {

/// Decibels below full scale. Effects are measured at their loudest tenth of a second, music over four seconds.
constexpr double EffectLoudness = -17, MusicLoudness = -25;
constexpr double EffectWindow = 0.1, MusicWindow = 4;
constexpr double PeakLimit = 0.89;

/// Adds the echo of a small room, which lengthens the sound.
void AddRoom(Samples& samples, double amount);
/// Makes a loop `length` samples long: what rings past its end sounds over its start.
void WrapAround(Samples& samples, std::size_t length);
/// Drops the inaudible end, and fades what is left to exactly nothing.
void TrimTail(Samples& samples);

/// The level in decibels of the loudest stretch of `windowSeconds`.
double Loudness(const Samples& samples, double windowSeconds);
/// Scales to `loudness`, short of passing `PeakLimit`. Throws `std::invalid_argument` for a silent sound, or one so
/// spiky that it would stay clearly quieter than the rest.
void Normalize(Samples& samples, double loudness, double windowSeconds);

std::string ToWav(const Samples& samples);

}  // namespace content
