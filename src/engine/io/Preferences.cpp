#include "engine/io/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Preferences {
namespace {

using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

std::string TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

/// The full check, which also compares every index with its table: a damaged index passes the quick check, and a
/// save through it can delete the very rows that it no longer finds.
bool PassesIntegrityCheck(sqlite3* handle) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW && TextAt(statement, 0) == "ok";
    sqlite3_finalize(statement);
    return ok;
}

Values ReadValues(sqlite3* handle, bool& ok) {
    Values values;
    sqlite3_stmt* row = nullptr;
    ok = sqlite3_prepare_v2(handle, "SELECT key, value FROM preferences", -1, &row, nullptr) == SQLITE_OK;
    int status = SQLITE_DONE;
    while (ok && (status = sqlite3_step(row)) == SQLITE_ROW) {
        Value& value = values[TextAt(row, 0)];
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: value = sqlite3_column_int(row, 1); break;
            case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(row, 1)); break;
            default: value = TextAt(row, 1);
        }
    }
    ok = ok && status == SQLITE_DONE;
    sqlite3_finalize(row);
    return values;
}

/// The values of a backup that passes the integrity check, read without writing to it.
std::optional<Values> ReadBackup(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(handle, sqlite3_close);
    if (status != SQLITE_OK || !PassesIntegrityCheck(handle)) return std::nullopt;
    bool ok = false;
    Values values = ReadValues(handle, ok);
    if (!ok) return std::nullopt;
    return values;
}

std::filesystem::path BackupFolder(const std::filesystem::path& folder) {
    return folder / "backups";
}

/// Newest first.
std::vector<Backup> ListBackups(const std::filesystem::path& folder) {
    std::vector<Backup> backups;
    for (const std::filesystem::path& file : Files::List(BackupFolder(folder), ".db")) {
        const std::string stem = file.stem().string();
        constexpr std::string_view kPrefix = "preferences-";
        if (!stem.starts_with(kPrefix) || stem.size() == kPrefix.size()) continue;
        const std::string digits = stem.substr(kPrefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) continue;
        backups.push_back({file, std::stoll(digits)});
    }
    std::ranges::sort(backups, std::greater<>(), &Backup::takenAt);
    return backups;
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The SQLite file. It holds its lock for as long as it is open, which is what keeps a second instance out.
class Database {
public:
    ~Database() {
        if (m_heldLock >= 0) close(m_heldLock);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A held file is only locked: SQLite does not touch it, since it may be past reading even for a lock. Another
    /// instance finds it damaged too, and so meets the same lock.
    Database(std::filesystem::path file, bool held) : m_file(std::move(file)) {
        if (held) {
            m_heldLock = open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_heldLock >= 0 && flock(m_heldLock, LOCK_EX | LOCK_NB) == 0) return;
            const int status = m_heldLock >= 0 ? SQLITE_BUSY : SQLITE_CANTOPEN;
            if (m_heldLock >= 0) close(std::exchange(m_heldLock, -1));
            Check(status);
        }
        sqlite3* handle = nullptr;
        const int status = sqlite3_open(m_file.c_str(), &handle);
        m_handle.reset(handle);
        Check(status);
        if (sqlite3_db_readonly(handle, "main") == 1) Check(SQLITE_READONLY);

        Run("PRAGMA locking_mode = EXCLUSIVE");
        // A file that is not a database at all fails already here.
        Run("SELECT count(*) FROM sqlite_master");
        if (!PassesIntegrityCheck(handle)) Check(SQLITE_CORRUPT);

        // With a write-ahead log a save outlives the process without waiting for the disk, and a power cut can cost
        // the latest saves but never the file.
        Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN EXCLUSIVE;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value); COMMIT");
    }

    Values ReadAll() {
        bool ok = false;
        Values values = ReadValues(m_handle.get(), ok);
        if (!ok) Check(sqlite3_errcode(m_handle.get()));
        return values;
    }

    /// A copy of the committed state, made by SQLite itself, and so whole even while the file is in use.
    bool CopyTo(const std::filesystem::path& copy) {
        if (!PassesIntegrityCheck(m_handle.get())) {
            Log::Warning("[Preferences] {} fails its integrity check, and is not backed up", m_file.string());
            return false;
        }
        sqlite3_stmt* statement = nullptr;
        const std::string path = copy.string();
        int status = sqlite3_prepare_v2(m_handle.get(), "VACUUM INTO ?", -1, &statement, nullptr);
        if (status == SQLITE_OK) status = sqlite3_bind_text(statement, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        if (status == SQLITE_OK) status = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (status == SQLITE_DONE) return true;
        Log::Warning("[Preferences] Cannot back up {}: {}", m_file.string(), sqlite3_errstr(status));
        return false;
    }

    int LastStatus() const { return m_lastStatus; }

    /// Writes the changed keys, all or none. A key with no value is deleted.
    void Write(const std::set<std::string>& changed, const Values& values) {
        try {
            Run("BEGIN");
            for (const std::string& key : changed) {
                const auto found = values.find(key);
                const bool present = found != values.end();
                const Statement statement = Prepare(present ? "INSERT OR REPLACE INTO preferences VALUES (?, ?)"
                                                            : "DELETE FROM preferences WHERE key = ?");
                Bind(statement, 1, key);
                if (present) std::visit([&](const auto& value) { Bind(statement, 2, value); }, found->second);
                Step(statement);
            }
            Run("COMMIT");
        } catch (const PreferencesError&) {
            sqlite3_exec(m_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void Check(int status) {
        if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
        m_lastStatus = status & 0xff;
        if (m_lastStatus == SQLITE_CORRUPT || m_lastStatus == SQLITE_NOTADB) throw DamagedPreferences(Explain(status));
        throw PreferencesError(Explain(status));
    }

    std::string Explain(int status) const {
        const std::string folder = m_file.parent_path().string();
        switch (status & 0xff) {
            case SQLITE_BUSY: return "The game is already running with the saved data in " + folder + ".";
            case SQLITE_FULL:
                return "The disk that holds " + folder + " is full. Free some space, so that progress can be saved.";
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_READONLY:
                return "The saved data in " + folder + " cannot be written. Check the folder's permissions.";
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return m_file.string() +
                       " is damaged and has been left as it is. Put back a copy of it, or move it "
                       "away to start anew.";
            default: return "The saved data in " + folder + " cannot be used: " + sqlite3_errstr(status) + ".";
        }
    }

    void Run(const char* sql) { Check(sqlite3_exec(m_handle.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_handle.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    bool Step(const Statement& statement) {
        const int status = sqlite3_step(statement.get());
        Check(status);
        return status == SQLITE_ROW;
    }

    void Bind(const Statement& statement, int place, const std::string& text) {
        Check(sqlite3_bind_text64(statement.get(), place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    void Bind(const Statement& statement, int place, int number) {
        Check(sqlite3_bind_int(statement.get(), place, number));
    }
    void Bind(const Statement& statement, int place, float number) {
        Check(sqlite3_bind_double(statement.get(), place, number));
    }

    static std::string TextAt(const Statement& row, int column) { return Preferences::TextAt(row.get(), column); }

    std::filesystem::path m_file;
    int m_lastStatus = SQLITE_OK;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_handle{nullptr, sqlite3_close};
    int m_heldLock = -1;
};

struct State {
    std::unique_ptr<Database> database;
    std::filesystem::path folder;
    Values values;
    std::set<std::string> changed;
    std::string lastError;
    bool diskFull = false;
    bool held = false;
};

State& Current() {
    static State state;
    return state;
}

template <class T>
const T* Find(std::string_view key) {
    const auto found = Current().values.find(key);
    return found == Current().values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void Store(std::string_view key, T value) {
    if (const T* present = Find<T>(key); present && *present == value) return;
    Current().values.insert_or_assign(std::string(key), std::move(value));
    Current().changed.emplace(key);
}

}  // namespace

void Open(const std::filesystem::path& folder) {
    Close();
    Files::CreateFolder(folder);
    auto database = std::make_unique<Database>(folder / "preferences.db", /*held=*/false);
    Current().values = database->ReadAll();
    Current().database = std::move(database);
    Current().folder = folder;
}

std::optional<Backup> OpenHeld(const std::filesystem::path& folder) {
    Close();
    for (const Backup& backup : ListBackups(folder)) {
        std::optional<Values> values = ReadBackup(backup.file);
        if (!values) continue;
        auto database = std::make_unique<Database>(folder / "preferences.db", /*held=*/true);
        Current() = {.database = std::move(database), .folder = folder, .values = std::move(*values), .held = true};
        return backup;
    }
    return std::nullopt;
}

bool IsHeld() {
    return Current().held;
}

void OpenInMemory() {
    Close();
}
void Close() {
    Current() = {};
}

std::optional<Backup> NewestBackup() {
    if (Current().folder.empty()) return std::nullopt;
    for (const Backup& backup : ListBackups(Current().folder)) {
        if (ReadBackup(backup.file)) return backup;
    }
    return std::nullopt;
}

bool KeepBackup() {
    State& state = Current();
    if (!state.database || state.held) return false;
    const std::filesystem::path folder = BackupFolder(state.folder);
    const std::vector<Backup> before = ListBackups(state.folder);
    const int64_t takenAt = before.empty() ? Now() : std::max(Now(), before.front().takenAt + 1);
    const std::filesystem::path copy = folder / fmt::format("preferences-{}.db", takenAt);
    const std::filesystem::path part = folder / "preferences.part";
    Files::Delete(part);
    if (!Files::CreateFolder(folder) || !state.database->CopyTo(part)) {
        Files::Delete(part);
        return false;
    }
    const std::optional<std::string> made = Files::Read(part);
    if (!before.empty() && made == Files::Read(before.front().file)) {
        Files::Delete(part);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(part, copy, error);
    if (error) {
        Log::Warning("[Preferences] Cannot keep the backup {}: {}", copy.string(), error.message());
        Files::Delete(part);
        return false;
    }
    // Only once the new one is whole does the oldest go.
    for (size_t old = kBackups - 1; old < before.size(); ++old) Files::Delete(before[old].file);
    return true;
}

bool Restore(const Backup& backup) {
    const std::filesystem::path folder = Current().folder;
    const std::optional<std::string> bytes = Files::Read(backup.file);
    if (folder.empty() || !bytes || !ReadBackup(backup.file)) return false;
    const std::filesystem::path file = folder / "preferences.db", incoming = folder / "preferences.restoring";
    if (!Files::Write(incoming, *bytes)) return false;
    Close();

    // The damaged file is never deleted: it goes aside under a name of its own, with its log.
    std::string aside = fmt::format("preferences.db.damaged-{}", Now());
    while (Files::Exists(folder / aside)) aside += "+";
    std::error_code error;
    for (const char* part : {"-wal", "-shm", ""}) {
        const std::filesystem::path from = file.string() + part;
        if (Files::Exists(from)) std::filesystem::rename(from, folder / (aside + part), error);
        if (!error && *part == '\0') std::filesystem::rename(incoming, file, error);
        if (error) {
            Log::Warning("[Preferences] Cannot put {} in place of {}: {}", backup.file.string(), from.string(),
                         error.message());
            return false;
        }
    }
    return true;
}

bool HasKey(std::string_view key) {
    return Current().values.contains(key);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : Current().values) keys.push_back(entry.first);
    return keys;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

void SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}
void SetInt(std::string_view key, int value) {
    Store(key, value);
}
void SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void DeleteKey(std::string_view key) {
    if (Current().values.erase(std::string(key)) > 0) Current().changed.emplace(key);
}

void DeleteAll() {
    for (const std::string& key : Keys()) DeleteKey(key);
}

bool Save() {
    State& state = Current();
    if (state.held) return false;
    try {
        if (state.database && !state.changed.empty()) state.database->Write(state.changed, state.values);
    } catch (const PreferencesError& failure) {
        if (state.lastError != failure.what()) Log::Warning("[Preferences] {}", failure.what());
        state.lastError = failure.what();
        state.diskFull = state.database->LastStatus() == SQLITE_FULL;
        return false;
    }
    state.changed.clear();
    state.lastError.clear();
    state.diskFull = false;
    return true;
}

bool IsDiskFull() {
    return Current().diskFull;
}

const std::string& LastError() {
    return Current().lastError;
}

}  // namespace Preferences
