#pragma once

#include <array>
#include <cstdint>
#include <limits>

/// A WELL512 generator, for draws that a seed must repeat. One bound n gives 0 to n - 1; two include both ends.
class nvWell512 {
public:
    static constexpr int WELL512_STATE_SIZE = 16;
    /// As a second bound, says that there is none.
    static constexpr int kNoBound = -999'999;

    explicit nvWell512(uint32_t seed = 0) { Seed(seed); }

    /// 0 takes the seed from the device's clock.
    void Seed(uint32_t seed = 0);
    uint32_t CurSeed() const { return _curSeed; }

    uint32_t _rand();
    int Next() { return static_cast<int>(_rand() & 0x7FFF'FFFF); }
    /// An empty range gives 0 and draws nothing.
    int Rand(int start, int end = kNoBound);
    float Rand(float start, float end = std::numeric_limits<float>::quiet_NaN());
    double Rand(double start, double end = std::numeric_limits<double>::quiet_NaN());

private:
    std::array<uint32_t, WELL512_STATE_SIZE> _state;
    uint32_t _index = 0;
    uint32_t _curSeed = 0;
};

using zWellRandom = nvWell512;
