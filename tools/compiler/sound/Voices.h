#pragma once

#include <string_view>
#include <vector>

namespace content {

constexpr int SampleRate = 44100;
/// Mono, full scale at 1.
using Samples = std::vector<float>;

struct Voice;

/// The instrument of that name, or null.
const Voice* FindVoice(std::string_view name);

/// One note, held for `seconds` and then let ring. `pitch` is in semitones, 69 being A4, and moves by `slide`.
Samples Play(const Voice& voice, double pitch, double seconds, double slide);

}  // namespace content
