#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

struct Sprite;

/// The read-only files packaged with the app, by names such as "/Language/LangList.txt". The JSON readers give an empty
/// object for a file that is missing or damaged.
namespace nvStreamingAssets {

std::filesystem::path GetPath(std::string_view name);
std::vector<std::filesystem::path> GetFiles(std::string_view folder);

std::optional<std::string> LoadBytes(std::string_view name);
std::string LoadText(std::string_view name, std::string_view fallback = {});
Json LoadJSON(std::string_view name);

/// Through the transport codec, which also decodes the fallback.
std::string LoadDecText(std::string_view name, std::string_view fallback = {});
Json LoadDecJSON(std::string_view name);

/// Through `nvZip::Decrypt`.
std::string LoadDecZip(std::string_view name);
Json LoadDecZIP(std::string_view name);

/// A PNG or JPEG with its pivot at the lower left, or null.
std::shared_ptr<const Sprite> LoadSprite(std::string_view name, bool cache = true);

}  // namespace nvStreamingAssets
