// The names of content that the code writes out: a screen opened by name, a text key, a sound, a sprite or a table
// column must be in the content, so that a misspelling fails the build instead of reading as empty in play.

#include "CodeNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/core/Strings.h"

namespace fs = std::filesystem;

namespace content {
namespace {

constexpr const char* kUnbuiltFile = "unbuilt.txt";

struct Lookup {
    std::string_view call;
    Kind kind;
};

/// The calls whose first argument is a name of content. A call is found by its name followed by "(", or by " = " for
/// a field of an event's registration; a template argument between the name and "(" is skipped.
constexpr std::array kLookups{
    Lookup{"OpenUI", Kind::Screen},
    Lookup{"GetUI", Kind::Screen},
    Lookup{"IsUIVisible", Kind::Screen},
    Lookup{"Screens::Instantiate", Kind::Screen},
    Lookup{"Screens::InstantiateInactive", Kind::Screen},
    Lookup{"Screens::Exists", Kind::Screen},
    Lookup{".Main =", Kind::Screen},
    Lookup{".Button =", Kind::Screen},
    Lookup{".EventUI =", Kind::Screen},
    Lookup{".StartUI =", Kind::Screen},
    Lookup{".TutorialUI =", Kind::Screen},
    Lookup{".FinishUI =", Kind::Screen},
    Lookup{".PackageUI =", Kind::Screen},
    Lookup{".GamePlayUI =", Kind::Screen},
    Lookup{".shopScreen =", Kind::Screen},
    Lookup{"nvLangMng::GetText", Kind::TextKey},
    Lookup{"SetTextKey", Kind::TextKey},
    Lookup{"GameSnd::Play", Kind::Sound},
    Lookup{"PlaySound", Kind::Sound},
    Lookup{"PlayCommonSound", Kind::Sound},
    Lookup{"GameSnd::PlayMusic", Kind::Music},
    Lookup{"Main::GetSprite", Kind::Sprite},
    Lookup{"GetCommonSprite", Kind::Sprite},
    Lookup{".Text", Kind::Column},
    Lookup{".Int", Kind::Column},
    Lookup{".Float", Kind::Column},
    Lookup{".Bool", Kind::Column},
    Lookup{".Items", Kind::Column},
    Lookup{".Item", Kind::Column},
    Lookup{".ItemIds", Kind::Column},
    Lookup{".FirstId", Kind::Column},
    Lookup{".Cell", Kind::Column},
    Lookup{".NumberCell", Kind::Column},
    Lookup{".Hex", Kind::Column},
    Lookup{".Window", Kind::Column},
};

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The literal that follows a call at `at` (just past its name), or nothing when the argument is not a literal.
std::optional<std::string> LiteralAfter(std::string_view text, std::size_t at, bool assignment) {
    if (!assignment) {
        if (at < text.size() && IsWordCharacter(text[at])) return std::nullopt;
        if (at < text.size() && text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close == text.npos) return std::nullopt;
            at = close + 1;
        }
        if (at >= text.size() || text[at] != '(') return std::nullopt;
        ++at;
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const std::size_t end = text.find('"', at + 1);
    if (end == text.npos) return std::nullopt;
    // A literal that goes on ("Name" + suffix, or "a" "b") is only the start of a name.
    std::size_t after = end + 1;
    while (after < text.size() && text[after] == ' ') ++after;
    if (after < text.size() && (text[after] == '+' || text[after] == '"')) return std::nullopt;
    return std::string(text.substr(at + 1, end - at - 1));
}

/// The player finds "music/Music.mp3" under the name "Music".
std::string BareSoundName(const std::string& name) {
    fs::path file = fs::path(name).filename();
    if (const auto ending = file.extension(); ending == ".wav" || ending == ".mp3" || ending == ".ogg")
        file.replace_extension();
    return file.string();
}

}  // namespace

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Sprite: return "sprite";
        case Kind::Sound: return "sound";
        case Kind::Music: return "music";
        case Kind::Rig: return "rig";
        case Kind::TextKey: return "text key";
        case Kind::Screen: return "screen";
        case Kind::Column: return "table column";
    }
    return "name";
}

std::vector<CodeName> FindCodeNames(std::string_view text) {
    std::vector<CodeName> found;
    for (const Lookup& lookup : kLookups) {
        const bool assignment = lookup.call.ends_with('=');
        for (std::size_t at = 0; (at = text.find(lookup.call, at)) != text.npos; at += lookup.call.size()) {
            const bool qualified = lookup.call.find("::") != lookup.call.npos || lookup.call.starts_with('.');
            // "PlaySound" is also the end of "RewardItems::PlaySound"; a bare call may follow "->", "." or "::".
            if (!qualified && at > 0 && IsWordCharacter(text[at - 1])) continue;
            auto name = LiteralAfter(text, at + lookup.call.size(), assignment);
            if (!name || name->empty()) continue;
            if (lookup.kind == Kind::Sound || lookup.kind == Kind::Music) *name = BareSoundName(*name);
            found.push_back({lookup.kind, *name, LineAt(text, static_cast<std::ptrdiff_t>(at))});
        }
    }
    return found;
}

std::vector<Unbuilt> ReadUnbuilt(std::string_view text) {
    std::vector<Unbuilt> list;
    int line = 0;
    for (const std::string& raw : Strings::Split(text, '\n')) {
        ++line;
        const std::string entry = Strings::Trim(raw.substr(0, raw.find('#')));
        if (entry.empty()) continue;
        std::optional<Kind> known;
        std::string rest;
        for (const Kind candidate : {Kind::Sprite, Kind::Sound, Kind::Music, Kind::TextKey, Kind::Screen, Kind::Column})
            if (const std::string_view kind = KindName(candidate);
                entry.starts_with(kind) && entry.size() > kind.size() &&
                (entry[kind.size()] == ' ' || entry[kind.size()] == '\t')) {
                known = candidate;
                rest = entry.substr(kind.size());
            }
        const auto words = Strings::SplitAny(rest, " \t", Strings::Empties::Drop);
        if (!known || words.size() < 2)
            throw SourceError(kUnbuiltFile, line, "expected KIND NAME FEATURE: \"screen FreePass the passes\"");
        std::string feature;
        for (std::size_t word = 1; word < words.size(); ++word) feature += (word > 1 ? " " : "") + words[word];
        list.push_back({*known, words[0], feature, line});
    }
    return list;
}

namespace {

/// An event's own sounds are kept under its path ("UIEvent/TownBingo/Clear"), and its main plays them by the last part.
bool Known(const Build& build, const CodeName& name) {
    if (build.Has(name.kind, name.name)) return true;
    if (name.kind != Kind::Sound && name.kind != Kind::Music) return false;
    const std::string ending = "/" + name.name;
    return std::ranges::any_of(build.Names(name.kind), [&](const std::string& kept) { return kept.ends_with(ending); });
}

/// Every name of content that the code writes out is there, or waits in unbuilt.txt for the feature that brings it.
void CheckCodeNames(Build& build) {
    std::vector<std::pair<fs::path, std::string>> files;
    for (const fs::path& given : build.CodeFolders()) {
        fs::path folder = fs::absolute(given).lexically_normal();
        if (folder.filename().empty()) folder = folder.parent_path();
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                files.emplace_back(entry.path(),
                                   (folder.filename() / entry.path().lexically_relative(folder)).generic_string());
        }
    }
    if (files.empty()) return;
    std::ranges::sort(files);

    const bool listed = fs::is_regular_file(build.SourceFolder() / kUnbuiltFile);
    Fingerprint inputs =
        build.Inputs(listed ? std::vector<std::string>{kUnbuiltFile} : std::vector<std::string>{},
                     {Kind::Sprite, Kind::Sound, Kind::Music, Kind::TextKey, Kind::Screen, Kind::Column});
    std::vector<std::string> texts;
    for (const auto& [path, name] : files) inputs.Add(name).Add(texts.emplace_back(ReadFile(path)));

    build.Job("code-names", inputs, [&] {
        const std::vector<Unbuilt> unbuilt = listed ? ReadUnbuilt(build.Read(kUnbuiltFile)) : std::vector<Unbuilt>{};
        std::set<std::pair<Kind, std::string>> used;
        for (std::size_t file = 0; file < files.size(); ++file) {
            for (const CodeName& name : FindCodeNames(texts[file])) {
                used.emplace(name.kind, name.name);
                const bool waits = std::ranges::any_of(
                    unbuilt, [&](const Unbuilt& entry) { return entry.kind == name.kind && entry.name == name.name; });
                if (!Known(build, name) && !waits)
                    build.CodeError(
                        files[file].second, name.line,
                        fmt::format("there is no {} \"{}\" in the content", KindName(name.kind), name.name));
            }
        }

        std::string packaged;
        for (const Unbuilt& entry : unbuilt) {
            const std::string what = fmt::format("the {} \"{}\"", KindName(entry.kind), entry.name);
            if (build.Has(entry.kind, entry.name))
                build.Error(kUnbuiltFile, entry.line, what + " is in the content now: take it off this list");
            else if (!used.contains({entry.kind, entry.name}))
                build.Error(kUnbuiltFile, entry.line, "no code uses " + what + " any more: take it off this list");
            packaged += fmt::format("{}\t{}\t{}\n", KindName(entry.kind), entry.name, entry.feature);
        }
        build.Write(kUnbuiltFile, packaged);
    });
}

}  // namespace

CONTENT_STEP(Checks, CheckCodeNames);

}  // namespace content
