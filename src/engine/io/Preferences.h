#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Why the saved data cannot be opened, in words for the player.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file is there but damaged. It has been left as it is.
class DamagedPreferences : public PreferencesError {
public:
    using PreferencesError::PreferencesError;
};

/// The device's saved keys and values. Changes stay in memory until `Save` writes them all in one transaction. Until
/// `Open` is called there is no file behind them. Main thread only.
namespace Preferences {

/// A copy of the file as it was at the start of an earlier run, in the folder's "backups".
struct Backup {
    std::filesystem::path file;
    /// When it was taken, in seconds since 1970.
    int64_t takenAt = 0;
};

/// How many backups are kept; a new one pushes out the oldest.
inline constexpr int kBackups = 3;

/// Loads "preferences.db" of a folder, making both when they are absent. Throws `PreferencesError`, and leaves the
/// files as they are, when another instance has the folder or it cannot be written, and `DamagedPreferences` when the
/// file fails its integrity check.
void Open(const std::filesystem::path& folder);
/// For a folder whose file `Open` found damaged: loads the newest good backup in its place, locks the damaged file
/// without reading or writing it, and saves nothing until `Restore` or `Close`. Nothing, with nothing opened, when
/// there is no good backup; throws `PreferencesError` when another instance holds it.
std::optional<Backup> OpenHeld(const std::filesystem::path& folder);
/// Whether the values come from a backup that waits for the player's choice.
bool IsHeld();
/// Starts empty, with no file. Tests begin here.
void OpenInMemory();
/// Releases the folder without saving.
void Close();

/// The newest backup of the open folder that passes the integrity check.
std::optional<Backup> NewestBackup();
/// Copies the file, as last saved, to the backups, unless it fails the full integrity check or equals the newest
/// backup. The oldest beyond `kBackups` go. False when no copy was made.
bool KeepBackup();
/// Sets the file aside as "preferences.db.damaged-TIME", puts the backup in its place and closes, so that the next
/// `Open` loads it. The changes in memory are dropped. False when that failed; the folder stays open unless the
/// failure came while moving the files.
bool Restore(const Backup& backup);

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
/// Whether the last `Save` failed because the disk is full.
bool IsDiskFull();

}  // namespace Preferences
