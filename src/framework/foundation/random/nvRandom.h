#pragma once

#include <cstdint>

/// The game's everyday draws. They follow the engine's seed, so a seeded run repeats.
class nvRandom {
public:
    /// One bound n gives 0 to n - 1; two include both ends.
    static int Rand(int start, int end = -1);
    /// One bound gives 0 to that bound.
    static float Rand(float start, float end = -1);
    static bool IsProbability(float percent);

    /// A seed for a generator of its own. Never 0.
    static uint32_t NewSeed();
};
