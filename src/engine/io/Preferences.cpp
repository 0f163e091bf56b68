#include "engine/io/Preferences.h"

#include <sqlite3.h>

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

/// The SQLite file. It holds its lock for as long as it is open, which is what keeps a second instance out.
class Database {
public:
    explicit Database(std::filesystem::path file) : m_file(std::move(file)) {
        sqlite3* handle = nullptr;
        const int status = sqlite3_open(m_file.c_str(), &handle);
        m_handle.reset(handle);
        Check(status);
        if (sqlite3_db_readonly(handle, "main") == 1) Check(SQLITE_READONLY);

        Run("PRAGMA locking_mode = EXCLUSIVE");
        const Statement integrity = Prepare("PRAGMA quick_check(1)");
        if (!Step(integrity) || TextAt(integrity, 0) != "ok") Check(SQLITE_CORRUPT);
        sqlite3_reset(integrity.get());

        // With a write-ahead log a save outlives the process without waiting for the disk, and a power cut can cost
        // the latest saves but never the file.
        Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN EXCLUSIVE;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value); COMMIT");
    }

    Values ReadAll() {
        Values values;
        for (const Statement row = Prepare("SELECT key, value FROM preferences"); Step(row);) {
            Value& value = values[TextAt(row, 0)];
            switch (sqlite3_column_type(row.get(), 1)) {
                case SQLITE_INTEGER: value = sqlite3_column_int(row.get(), 1); break;
                case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(row.get(), 1)); break;
                default: value = TextAt(row, 1);
            }
        }
        return values;
    }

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

    void Check(int status) const {
        if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
        throw PreferencesError(Explain(status));
    }

    std::string Explain(int status) const {
        const std::string folder = m_file.parent_path().string();
        switch (status) {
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

    static std::string TextAt(const Statement& row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
        return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
    }

    std::filesystem::path m_file;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_handle{nullptr, sqlite3_close};
};

struct State {
    std::unique_ptr<Database> database;
    Values values;
    std::set<std::string> changed;
    std::string lastError;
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
    auto database = std::make_unique<Database>(folder / "preferences.db");
    Current().values = database->ReadAll();
    Current().database = std::move(database);
}

void OpenInMemory() {
    Close();
}
void Close() {
    Current() = {};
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
    try {
        if (state.database && !state.changed.empty()) state.database->Write(state.changed, state.values);
    } catch (const PreferencesError& failure) {
        if (state.lastError != failure.what()) Log::Warning("[Preferences] {}", failure.what());
        state.lastError = failure.what();
        return false;
    }
    state.changed.clear();
    state.lastError.clear();
    return true;
}

const std::string& LastError() {
    return Current().lastError;
}

}  // namespace Preferences
