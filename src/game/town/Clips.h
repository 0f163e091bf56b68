#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Names of sounds and music that come from the server's settings and tables. Such a name is only ever looked up among
/// the clips that the game ships, so that it can never become the path of some other file.
namespace Clips {

/// The name without a ".mp3", ".ogg" or ".wav" ending when it is a packaged clip; otherwise none, with a warning.
std::optional<std::string> Packaged(std::string_view name);

/// Plays a packaged piece of music, or `fallback` when `name` is not one.
void PlayMusic(std::string_view name, std::string_view fallback);

}  // namespace Clips
