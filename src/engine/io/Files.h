#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whole files. Nothing here throws.
namespace Files {

/// Nothing when the file is absent or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);
/// Makes the folders, writes a temporary file and renames it, so that a reader finds the whole old contents or the
/// whole new ones. A failure is logged as a warning and gives false.
bool Write(const std::filesystem::path& file, std::string_view bytes);
bool Append(const std::filesystem::path& file, std::string_view bytes);

bool Exists(const std::filesystem::path& path);
/// True when the file is gone afterwards.
bool Delete(const std::filesystem::path& file);
bool DeleteFolder(const std::filesystem::path& folder);
bool CreateFolder(const std::filesystem::path& folder);

enum class Depth { Folder, Tree };
/// The files in a folder, sorted. An extension is given with its dot.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view extension = {},
                                        Depth depth = Depth::Folder);

/// Whether a name from outside is one path component, and so cannot lead out of the folder that it is joined to.
bool IsPlainName(std::string_view name);

}  // namespace Files
