#include "engine/core/Random.h"

#include <cstdlib>
#include <random>

namespace Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Seed(uint64_t seed) {
    Generator().seed(seed);
}
uint64_t Next() {
    return Generator()();
}

// The standard distributions differ between libraries, which would tie a seed's run to one of them.

int Range(int min, int max) {
    if (min == max) return min;
    const auto step = static_cast<int64_t>(Next() % std::abs(int64_t{max} - min));
    return static_cast<int>(min < max ? min + step : min - step);
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}
float Value() {
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

}  // namespace Random
