#include <algorithm>

#include "../Build.h"
#include "TableSet.h"
#include "engine/core/Codecs.h"

namespace content {
namespace {

constexpr const char* kCipherFile = "config/cipher.json";

/// Files with a plain name come before those that add to a table ("quest.table" before "quest.21-40.table").
std::vector<std::string> SourceFiles(const Build& build) {
    std::vector<std::string> files = build.Files("tables");
    std::ranges::stable_partition(files, [](const std::string& file) { return std::ranges::count(file, '.') == 1; });
    return files;
}

TableSet ReadSources(Build& build) {
    TableSet set;
    for (const std::string& file : SourceFiles(build)) {
        if (file.ends_with(".table")) {
            set.ReadTable(file, build.Read(file));
        } else if (file.ends_with(".draws")) {
            set.ReadDraws(file, build.Read(file));
        } else if (file.ends_with(".settings")) {
            set.ReadSettings(file, build.Read(file));
        } else {
            build.Error(file, 0, "not a .table, .draws or .settings file");
        }
    }
    set.CheckReferences({{"sprite", build.Names(Kind::Sprite)},
                         {"sound", build.Names(Kind::Sound)},
                         {"music", build.Names(Kind::Music)},
                         {"rig", build.Names(Kind::Rig)},
                         {"text", build.Names(Kind::TextKey)}});
    return set;
}

void CompileTables(Build& build) {
    std::vector<std::string> inputs = SourceFiles(build);
    if (inputs.empty()) return;
    inputs.push_back(kCipherFile);
    build.Job("tables", build.Inputs(inputs, {Kind::Sprite, Kind::Sound, Kind::Music, Kind::Rig, Kind::TextKey}), [&] {
        const std::string key = Json::Parse(build.Read(kCipherFile))["transportKey"].AsString();
        if (key.empty()) throw SourceError(kCipherFile, 0, "no transportKey");
        const auto package = [&](const std::string& name, const Json& document) {
            build.Write("Rivet/" + name + ".txt", Codecs::ToBase64(Codecs::XorWithKey(document.ToString(), key)));
        };

        const TableSet set = ReadSources(build);
        // The game tells a misspelt column from one that its table lacks by this list.
        std::string columns;
        for (const auto& [name, table] : set.tables) {
            columns += name;
            for (const std::string& column : table.columnIsList.Keys()) {
                build.Declare(Kind::Column, column);
                columns += "\t" + column;
            }
            columns += "\n";
        }
        build.Write("columns.txt", columns);
        for (const auto& [place, message] : set.faults) build.Error(place.file, place.line, message);
        package("Rivet", set.RemoteDocument());
        package("RivetUConfig", set.UserDocument());
        package("RivetArray", set.TableDocument());
        package("RivetProbability", set.DrawDocument());
    });
}

}  // namespace

CONTENT_STEP(Tables, CompileTables);

}  // namespace content
