#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

/// Files in the player's data folder, by relative name, and the text resources built into the app. A write replaces
/// the whole file or nothing, makes the folders, and logs a failure. A name cannot lead out of its folder.
namespace nvStorage {

/// Empty for a name with a ".." in its path.
std::filesystem::path GetPath(std::string_view name);
/// The same under any folder.
std::filesystem::path PathInside(const std::filesystem::path& folder, std::string_view name);
bool MakeDir(std::string_view name);

std::optional<std::string> LoadBinary(std::string_view name);
bool SaveBinary(std::string_view name, std::string_view bytes);
inline std::optional<std::string> LoadFile(std::string_view name) {
    return LoadBinary(name);
}
inline bool SaveFile(std::string_view name, std::string_view text) {
    return SaveBinary(name, text);
}

/// Writes through the transport codec.
bool SaveEnc(std::string_view name, std::string_view text);
bool SaveJSON(std::string_view name, const Json& json);
/// Reads what those two wrote. A null when the file is missing or damaged.
Json LoadJSON(std::string_view name);

// A resource is "resources/NAME.txt" of the content. "Des" reads it through the transport codec.

std::optional<std::string> ResLoadFile(std::string_view name);
std::optional<std::string> ResDesFile(std::string_view name);
/// An empty object when the resource is missing or damaged.
Json ResLoadJSON(std::string_view name);
Json ResDesJSON(std::string_view name);

}  // namespace nvStorage

namespace nvFile {

/// These throw std::filesystem::filesystem_error.
void CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite = true);
/// Deletes a file, or a folder with all in it.
void DeleteFiles(const std::filesystem::path& path);

}  // namespace nvFile
