#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "../XmlFile.h"
#include "Mastering.h"

namespace content {
namespace {

bool IsMusic(pugi::xml_node node) {
    return node.name() == std::string_view("music");
}

/// "C4" is 60; "F#5" and "Bb3" have accidentals.
std::optional<int> Pitch(std::string_view name) {
    const std::size_t letter = std::string_view("C D EF G A B").find(name[0]);
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    if (letter == name.npos || name.size() != (accidental ? 3 : 2) || !std::isdigit(name.back())) return std::nullopt;
    return (name.back() - '0' + 1) * 12 + static_cast<int>(letter) + accidental;
}

struct Track {
    struct Note {
        double at, length;  ///< In steps.
        int pitch;
    };

    Track(const XmlFile& file, pugi::xml_node source)
        : node(source), voice(FindVoice(node.attribute("voice").value())) {
        file.Allow(node, "voice gain transpose slide start repeat");
        if (!voice) file.Fail(node, fmt::format("no voice \"{}\"", node.attribute("voice").value()));
        length = std::max(file.Number(node, "start", 0), 0.0);
        for (int pass = 0; pass < file.Number(node, "repeat", 1); ++pass)
            for (const std::string& word : Words(node.child_value(), " \t\r\n|")) Append(file, word);
        if (length == 0) file.Fail(node, "the track has no notes");
    }

    void Append(const XmlFile& file, const std::string& word) {
        const std::vector<std::string> halves = Words(word, ":");
        const double steps = halves.size() == 2 ? file.Numbers(node, halves[1], {1}).at(0) : halves.size() == 1;
        if (steps <= 0) file.Fail(node, fmt::format("\"{}\" has no length", word));
        for (const std::string& name : Words(halves[0], "+")) {
            if (name == "-") continue;
            const std::optional<int> pitch = Pitch(name);
            if (!pitch) file.Fail(node, fmt::format("\"{}\" is not a note", name));
            notes.push_back({length, steps, *pitch});
        }
        length += steps;
    }

    pugi::xml_node node;
    const Voice* voice;
    std::vector<Note> notes;
    double length = 0;
};

/// A <sound> or <music>, with what it takes from the one that it is `like`.
class Score {
public:
    Score(const XmlFile& source, pugi::xml_node own) : file(source), node(own) {
        if (!IsMusic(node) && node.name() != std::string_view("sound")) file.Fail(node, "expected <sound> or <music>");
        file.Allow(node, "name like step transpose level room");
        if (const auto like = node.attribute("like")) {
            model = file.Root().find_child_by_attribute("name", like.value());
            if (!model || model.attribute("like")) file.Fail(node, "\"like\" must name a plain sound of this file");
        }
        for (const pugi::xml_node holder : {model, node})
            for (const pugi::xml_node track : holder.children("track"))
                steps = std::max(steps, tracks.emplace_back(file, track).length);
        stepSeconds = Setting("step", 0.1);
        if (stepSeconds < 0.001 || steps * stepSeconds > 600) file.Fail(node, "the step is too short or too long");
    }

    Samples Render() const try {
        Samples mix;
        for (const Track& track : tracks) Mix(track, mix);
        AddRoom(mix, Setting("room", 0.16));
        if (IsMusic(node)) {
            WrapAround(mix, std::max<std::size_t>(SampleAt(steps), 1));
            Normalize(mix, MusicLoudness + Setting("level", 0), MusicWindow);
        } else {
            Normalize(mix, EffectLoudness + Setting("level", 0), EffectWindow);
            TrimTail(mix);
        }
        return mix;
    } catch (const std::invalid_argument& error) {
        file.Fail(node, fmt::format("{}: {}", node.attribute("name").value(), error.what()));
    }

private:
    double Setting(const char* name, double fallback) const {
        return file.Number(node, name, file.Number(model, name, fallback));
    }
    std::size_t SampleAt(double step) const { return std::lround(step * stepSeconds * SampleRate); }

    void Mix(const Track& track, Samples& mix) const {
        const double passes = IsMusic(node) ? steps / track.length : 1;
        if (std::abs(passes - std::round(passes)) > 1e-6)
            file.Fail(track.node, fmt::format("{} steps do not go evenly into the loop's {}", track.length, steps));
        const double transpose = Setting("transpose", 0) + file.Number(track.node, "transpose", 0);
        const double slide = file.Number(track.node, "slide", 0);
        const auto gain = static_cast<float>(file.Number(track.node, "gain", 1));

        std::map<std::pair<int, double>, Samples> played;
        for (int pass = 0; pass < std::lround(passes); ++pass)
            for (const Track::Note& note : track.notes) {
                Samples& tone = played[{note.pitch, note.length}];
                if (tone.empty()) tone = Play(*track.voice, note.pitch + transpose, note.length * stepSeconds, slide);
                const std::size_t start = SampleAt(pass * track.length + note.at);
                mix.resize(std::max(mix.size(), start + tone.size()));
                std::transform(tone.begin(), tone.end(), mix.begin() + start, mix.begin() + start,
                               [&](float added, float old) { return old + added * gain; });
            }
    }

    const XmlFile& file;
    pugi::xml_node node, model;
    std::vector<Track> tracks;
    double steps = 0, stepSeconds = 0;
};

void CompileFile(Build& build, const XmlFile& file) {
    const std::vector<pugi::xml_node> nodes(file.Root().begin(), file.Root().end());
    std::vector<std::string> waves(nodes.size());
    ParallelFor(nodes.size(), [&](std::size_t index) { waves[index] = ToWav(Score(file, nodes[index]).Render()); });

    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const bool music = IsMusic(nodes[index]);
        const Kind kind = music ? Kind::Music : Kind::Sound;
        for (std::string name : Words(nodes[index].attribute("name").value())) {
            std::ranges::replace(name, '+', ' ');
            if (build.Has(kind, name)) file.Fail(nodes[index], fmt::format("\"{}\" is already defined", name));
            build.Declare(kind, name);
            build.Write(fmt::format("{}/{}.wav", music ? "music" : "sounds", name), waves[index]);
        }
    }
}

void CompileSounds(Build& build) {
    // A job depends on the names before it, so that a name taken twice is found whichever file changed.
    for (const std::string& file : build.Files("sounds", ".xml"))
        build.Job(file, build.Inputs({file}, {Kind::Sound, Kind::Music}),
                  [&] { CompileFile(build, XmlFile(build, file)); });
}

}  // namespace

CONTENT_STEP(Assets, CompileSounds);

}  // namespace content
