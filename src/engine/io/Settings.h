#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

/// The installation's settings: addresses, keys, switches. Each file of content/config/ is a topic, so the member
/// "timeout" of "server.json" has the key "server.timeout", and nested objects add further dots. A file of the same
/// name in the user's configuration folder overrides the members that it names, and `Set` overrides both.
/// The packaged files load on first use. Safe on any thread.
namespace Settings {

/// Lays the *.json files of a folder over the present values. Throws std::runtime_error, naming the file and the line,
/// for a malformed one, and naming the file and the key for a value of another kind (a text, a number, a list...) than
/// the one that it replaces; then nothing is changed. An absent folder changes nothing.
void LoadOverrides(const std::filesystem::path& folder);
void Set(std::string_view key, const Json& value);
/// Returns to the packaged values.
void Reset();

/// A copy of the value, or a null.
Json Get(std::string_view key);
bool Has(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);

}  // namespace Settings
