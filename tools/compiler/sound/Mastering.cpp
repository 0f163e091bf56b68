#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {

double Gain(double decibels) {
    return std::pow(10, decibels / 20);
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int index = 0; index < count; ++index) bytes += static_cast<char>(value >> 8 * index);
}

}  // namespace

void AddRoom(Samples& samples, double amount) {
    samples.resize(samples.size() + SampleRate * 3 / 4);
    const Samples dry = samples;
    for (const std::size_t delay : {1307, 1637, 1811, 2203}) {
        Samples echo(delay);
        float dulled = 0;
        for (std::size_t index = 0, at = 0; index < dry.size(); ++index, at = at + 1 == delay ? 0 : at + 1) {
            // The tiny offset keeps a dying echo out of the slow, denormal range.
            dulled += 0.45f * (echo[at] - dulled) + 1e-12f;
            echo[at] = dry[index] + 0.68f * dulled;
            samples[index] += static_cast<float>(amount / 2) * dulled;
        }
    }
}

void WrapAround(Samples& samples, std::size_t length) {
    for (std::size_t index = length; index < samples.size(); ++index) samples[index % length] += samples[index];
    samples.resize(length);
}

void TrimTail(Samples& samples) {
    const double audible = Gain(-54);
    while (!samples.empty() && std::abs(samples.back()) < audible) samples.pop_back();
    const std::size_t fade = std::min<std::size_t>(samples.size(), SampleRate / 100);
    for (std::size_t index = 0; index < fade; ++index) samples.rbegin()[index] *= static_cast<float>(index) / fade;
}

double Loudness(const Samples& samples, double windowSeconds) {
    const auto window = static_cast<std::size_t>(windowSeconds * SampleRate);
    double energy = 0, loudest = 1e-20;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        energy += samples[index] * samples[index];
        if (index >= window) energy -= samples[index - window] * samples[index - window];
        loudest = std::max(loudest, energy);
    }
    return 10 * std::log10(loudest / window);
}

void Normalize(Samples& samples, double loudness, double windowSeconds) {
    constexpr double Silence = -80, Tolerance = 2;
    const double measured = Loudness(samples, windowSeconds);
    if (measured < Silence) throw std::invalid_argument("it is silent");

    const auto [lowest, highest] = std::ranges::minmax(samples);
    const double wanted = Gain(loudness - measured), allowed = PeakLimit / std::max(-lowest, highest);
    if (allowed < wanted * Gain(-Tolerance)) throw std::invalid_argument("it would clip: lower its level");
    for (float& sample : samples) sample *= static_cast<float>(std::min(wanted, allowed));
}

std::string ToWav(const Samples& samples) {
    const auto size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, size + 36, 4);
    bytes += "WAVEfmt ";
    constexpr int FormatSize = 16, Pcm = 1, Channels = 1, FrameBytes = 2, Bits = 16;
    for (const auto [value, count] : {std::pair{FormatSize, 4},
                                      {Pcm, 2},
                                      {Channels, 2},
                                      {SampleRate, 4},
                                      {SampleRate * FrameBytes, 4},
                                      {FrameBytes, 2},
                                      {Bits, 2}})
        AppendLittleEndian(bytes, value, count);
    bytes += "data";
    AppendLittleEndian(bytes, size, 4);
    for (const float sample : samples) AppendLittleEndian(bytes, static_cast<std::int32_t>(sample * 32767), 2);
    return bytes;
}

}  // namespace content
