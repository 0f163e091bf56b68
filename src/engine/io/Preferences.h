#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Why the saved data cannot be opened, in words for the player.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The device's saved keys and values. Changes stay in memory until `Save` writes them all in one transaction. Until
/// `Open` is called there is no file behind them. Main thread only.
namespace Preferences {

/// Loads "preferences.db" of a folder, making both when they are absent. Throws `PreferencesError`, and leaves the
/// files as they are, when another instance has the folder, it cannot be written, or the file is damaged.
void Open(const std::filesystem::path& folder);
/// Starts empty, with no file. Tests begin here.
void OpenInMemory();
/// Releases the folder without saving.
void Close();

bool HasKey(std::string_view key);
std::vector<std::string> Keys();

// A value of another type than the one asked for reads as the fallback.
std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void DeleteKey(std::string_view key);
void DeleteAll();

/// On a failure, such as a full disk, the file keeps its last whole state, the changes wait for the next call, a
/// warning is logged and the result is false.
bool Save();
/// Why the last `Save` failed; empty after a success.
const std::string& LastError();

}  // namespace Preferences
