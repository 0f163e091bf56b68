#pragma once

#include <string_view>

/// The names that the code uses for features that are not built yet, as the content build lists them
/// (content/unbuilt.txt). A lookup that misses one of these is expected; any other miss is a fault, and is logged as
/// an error.
namespace Unbuilt {

/// `kind` as the list writes it: "screen", "text key", "sound", "music", "sprite" or "table column".
bool Waits(std::string_view kind, std::string_view name);
/// Logs an error for a name that the content lacks, unless it waits for its feature; each name once a process.
void Missed(std::string_view kind, std::string_view name, std::string_view where = {});
/// Each name is logged again the next time that it is missed: for a process that plays one game after another, as the
/// tests do, each of which should hear of its own misses.
void ForgetMissed();

}  // namespace Unbuilt
