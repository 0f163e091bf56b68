#pragma once

#include <string>
#include <vector>

/// Stands in for the card album in tests and tours: it answers the named calls that the reward ceremony makes, and
/// shows three cards for each pack.
namespace CardAlbumDouble {

/// The saved value in which it counts the packs that it has opened.
inline constexpr const char* kOpenedKey = "AlbumDouble_Opened";

/// Starts the event. Without `answers` the album plays but is deaf to every call.
void Install(bool answers = true);
/// The names of the calls since it was installed.
const std::vector<std::string>& Calls();

}  // namespace CardAlbumDouble
