#include "engine/io/Unbuilt.h"

#include <fmt/format.h>

#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

std::string Key(std::string_view kind, std::string_view name) {
    return fmt::format("{}\t{}", kind, name);
}

/// Lines of "KIND<tab>NAME<tab>FEATURE".
const std::set<std::string, std::less<>>& Waiting() {
    static const std::set<std::string, std::less<>> waiting = [] {
        std::set<std::string, std::less<>> names;
        if (const auto text = Files::Read(Paths::Content() / "unbuilt.txt"))
            for (const std::string& line : Strings::Split(*text, '\n', Strings::Empties::Drop)) {
                const auto fields = Strings::Split(line, '\t');
                if (fields.size() >= 2) names.insert(Key(fields[0], fields[1]));
            }
        return names;
    }();
    return waiting;
}

/// The misses logged so far.
struct Told {
    std::mutex guard;
    std::set<std::string, std::less<>> keys;
};

Told& TheTold() {
    static auto& told = *new Told;
    return told;
}

}  // namespace

namespace Unbuilt {

bool Waits(std::string_view kind, std::string_view name) {
    return Waiting().contains(Key(kind, name));
}

void Missed(std::string_view kind, std::string_view name, std::string_view where) {
    if (Waits(kind, name)) return;
    Told& told = TheTold();
    {
        const std::lock_guard lock(told.guard);
        if (!told.keys.insert(Key(kind, Key(where, name))).second) return;
    }
    Log::Error("there is no {} \"{}\"{}{}", kind, name, where.empty() ? "" : " in ", where);
}

void ForgetMissed() {
    Told& told = TheTold();
    const std::lock_guard lock(told.guard);
    told.keys.clear();
}

}  // namespace Unbuilt
