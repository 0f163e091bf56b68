#include "engine/core/Random.h"

#include <cstdlib>
#include <random>

namespace Random {
namespace {

uint64_t& OriginCell() {
    static uint64_t origin = (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    return origin;
}

uint64_t& SeedingsCell() {
    static uint64_t seedings = 0;
    return seedings;
}

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(OriginCell());
    return generator;
}

}  // namespace

void Seed(uint64_t seed) {
    OriginCell() = seed;
    ++SeedingsCell();
    Generator().seed(seed);
}
uint64_t Origin() {
    return OriginCell();
}
uint64_t Seedings() {
    return SeedingsCell();
}
uint32_t StreamSeed(std::string_view name) {
    // FNV-1a over the name, started from the origin, then folded to 32 bits; never 0, which some generators refuse.
    uint64_t hash = 14695981039346656037ull ^ Origin();
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<uint32_t>(hash ^ (hash >> 32)) | 1;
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
