#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace content {

struct Voice {
    struct Partial {
        double ratio, level, fadeSeconds;
    };

    std::string_view name;
    double attack, release;
    std::vector<Partial> partials;
    double noise = 0, noiseFadeSeconds = 1;  ///< Hiss in a band around the note.
    double bend = 0, bendSeconds = 1;        ///< Semitones off the note at which it starts, and how fast it settles.
    double vibrato = 0, vibratoRate = 5.5;   ///< Semitones, and times a second.
};

namespace {

constexpr double Tau = 2 * std::numbers::pi;

const Voice Voices[] = {
    {"soft", .006, .08, {{1, 1, .35}, {2, .1, .15}}},
    {"marimba", .002, .3, {{1, 1, .26}, {4, .22, .05}, {9.9, .04, .015}}},
    {"bell", .002, .45, {{1, .8, .5}, {2, .25, .3}, {3.01, .1, .16}, {5.4, .06, .05}}},
    {"piano", .004, .2, {{1, .8, .9}, {2, .3, .45}, {3, .12, .25}, {4, .05, .15}, {7, .02, .04}}},
    {"pluck", .003, .12, {{1, .7, .35}, {2, .4, .2}, {3, .25, .11}, {4, .14, .07}, {5, .08, .04}}},
    {"bass", .008, .06, {{1, 1, .7}, {2, .45, .35}, {3, .16, .15}}},
    {"flute", .04, .12, {{1, .8, 4}, {2, .16, 4}, {3, .05, 4}}, .04, .1, -.3, .04, .1},
    {"reed", .025, .08, {{1, .6, 3}, {2, .3, 3}, {3, .26, 2}, {4, .1, 2}, {5, .08, 1}}, 0, 1, 0, 1, .06},
    {"pad", .3, .5, {{1, .4, 9}, {1.004, .25, 9}, {2.002, .1, 9}}},
    {"pop", .002, .04, {{1, 1, .06}}, 0, 1, -12, .018},
    {"wood", .001, .04, {{1, 1, .028}, {2.6, .35, .012}}, .3, .006},
    {"spring", .004, .1, {{1, 1, .16}, {2, .2, .1}}, 0, 1, -5, .03, 1.6, 17},
    {"kick", .002, .06, {{1, 1, .08}}, 0, 1, 20, .016},
    {"snare", .001, .08, {{.12, .4, .03}}, 1, .045},
    {"shaker", .006, .03, {}, 1, .022},
    {"noise", .05, .12, {}, 1, .6},
    {"mew", .05, .08, {{1, .5, 1}, {2, .6, .3}, {3, .4, .16}, {4, .2, .1}}, 0, 1, -7, .07, .2, 9},
    {"bark", .01, .04, {{1, .6, .1}, {2, .7, .08}, {3, .5, .06}, {4, .3, .05}}, .8, .06, -8, .015},
};

/// White noise through a band-pass filter. The generator is one whose output the standard fixes.
class Hiss {
public:
    double Next(double frequency) {
        const double tuning = std::min(Tau * frequency / SampleRate, 1.0);
        const double white = 2.0 * random() / std::minstd_rand::max() - 1;
        low += tuning * band;
        band += tuning * (white - low - 0.8 * band);
        return band * 0.8 / std::sqrt(tuning);
    }

private:
    std::minstd_rand random;
    double low = 0, band = 0;
};

}  // namespace

const Voice* FindVoice(std::string_view name) {
    const auto found = std::ranges::find(Voices, name, &Voice::name);
    return found == std::end(Voices) ? nullptr : found;
}

Samples Play(const Voice& voice, double pitch, double seconds, double slide) {
    std::vector<double> levels, fades;
    for (const Voice::Partial& partial : voice.partials) {
        levels.push_back(partial.level);
        fades.push_back(std::exp(-1 / (partial.fadeSeconds * SampleRate)));
    }

    constexpr std::size_t SamplesPerRetune = 32;
    Samples samples(static_cast<std::size_t>((seconds + voice.release) * SampleRate));
    Hiss hiss;
    double phase = 0, frequency = 0, noise = 0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        if (index % SamplesPerRetune == 0) {
            const double now = pitch + slide * std::min(time / seconds, 1.0) +
                               voice.bend * std::exp(-time / voice.bendSeconds) +
                               voice.vibrato * std::sin(Tau * voice.vibratoRate * time);
            frequency = 440 * std::exp2((now - 69) / 12);
            noise = voice.noise * std::exp(-time / voice.noiseFadeSeconds);
        }
        double value = voice.noise > 0 ? noise * hiss.Next(frequency) : 0;
        for (std::size_t partial = 0; partial < levels.size(); ++partial) {
            const double ratio = voice.partials[partial].ratio;
            if (levels[partial] < 1e-4 || ratio * frequency > SampleRate * 0.4) continue;
            value += (levels[partial] *= fades[partial]) * std::sin(phase * ratio);
        }
        phase += Tau * frequency / SampleRate;
        const double ringing = 1 - std::max(time - seconds, 0.0) / voice.release;
        samples[index] = static_cast<float>(value * std::min(time / voice.attack, 1.0) * ringing * ringing);
    }
    return samples;
}

}  // namespace content
