#include "framework/foundation/random/nvWell512.h"

#include <cmath>

#include "engine/io/SystemClock.h"

namespace {

template <class Real>
Real Scale(nvWell512& generator, Real start, Real end, Real outputs) {
    const Real low = std::isnan(end) ? 0 : start;
    const Real width = std::isnan(end) ? start : end - start;
    return width == 0 ? low : low + width * (static_cast<Real>(generator._rand()) / outputs);
}

}  // namespace

void nvWell512::Seed(uint32_t seed) {
    if (seed == 0)
        seed = static_cast<uint32_t>(SystemClock::UtcNow().EpochSeconds() - DateTime(2021, 1, 31).EpochSeconds());
    _curSeed = _state[0] = seed;
    for (uint32_t i = 1; i < WELL512_STATE_SIZE; ++i)
        _state[i] = i + 1'812'433'253 * (_state[i - 1] ^ (_state[i - 1] >> 30));
    _index = 0;
}

uint32_t nvWell512::_rand() {
    uint32_t a = _state[_index];
    uint32_t c = _state[(_index + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = _state[(_index + 9) & 15];
    c ^= c >> 11;
    a = _state[_index] = b ^ c;
    // The published mask ends in 24. Seeded draws, such as the guest of an order, depend on this one.
    const uint32_t d = a ^ ((a << 5) & 0xDA44'2D20);
    _index = (_index + 15) & 15;
    a = _state[_index];
    return _state[_index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
}

int nvWell512::Rand(int start, int end) {
    const uint32_t low = end == kNoBound ? 0 : start;
    const uint32_t count = end == kNoBound ? start : static_cast<uint32_t>(end) - low + 1;
    return count == 0 ? 0 : static_cast<int>(low + _rand() % count);
}

float nvWell512::Rand(float start, float end) {
    return Scale(*this, start, end, 0x1p32f);
}
double nvWell512::Rand(double start, double end) {
    return Scale(*this, start, end, 0x1p32 - 1);
}
