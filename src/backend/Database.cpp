#include "backend/Database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "engine/io/Files.h"

namespace backend {
namespace {

constexpr const char* kSchema = R"sql(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY, time INTEGER, kind TEXT, fields TEXT);
    CREATE TABLE IF NOT EXISTS members (uid TEXT PRIMARY KEY, time INTEGER, fields TEXT);
    CREATE TABLE IF NOT EXISTS records (
        uid TEXT, code TEXT, time INTEGER, level INTEGER, name TEXT, title TEXT, data TEXT, PRIMARY KEY (uid, code));
    CREATE TABLE IF NOT EXISTS save_slots (
        uid TEXT, slot INTEGER, time INTEGER, level INTEGER, name TEXT, title TEXT, data TEXT, PRIMARY KEY (uid, slot));
    CREATE TABLE IF NOT EXISTS restores (idx TEXT PRIMARY KEY, data TEXT, used_by TEXT);
    CREATE TABLE IF NOT EXISTS transfers (
        idx INTEGER PRIMARY KEY AUTOINCREMENT, rnd TEXT, uid TEXT, seq INTEGER, os TEXT, level INTEGER, title TEXT,
        data TEXT, state TEXT);
    CREATE TABLE IF NOT EXISTS codes (
        category TEXT, code TEXT, items TEXT, uses INTEGER, ready INTEGER, PRIMARY KEY (category, code));
    CREATE TABLE IF NOT EXISTS redemptions (
        category TEXT, code TEXT, uid TEXT, time INTEGER, confirmed INTEGER, PRIMARY KEY (category, code, uid));
    CREATE TABLE IF NOT EXISTS array_rows (bid TEXT, id TEXT, fields TEXT, PRIMARY KEY (bid, id));
    CREATE TABLE IF NOT EXISTS thumbnails (bid TEXT, id TEXT, size INTEGER, png BLOB, PRIMARY KEY (bid, id));
    CREATE TABLE IF NOT EXISTS accounts (xid TEXT PRIMARY KEY, uid TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS purchases (
        idx INTEGER PRIMARY KEY AUTOINCREMENT, xid TEXT, orderno TEXT, sku TEXT, title TEXT, price INTEGER,
        quantity INTEGER, items TEXT, state TEXT);
    CREATE TABLE IF NOT EXISTS players (uid TEXT PRIMARY KEY, key TEXT, tag TEXT, claim TEXT, time INTEGER);
    CREATE INDEX IF NOT EXISTS players_by_tag ON players (tag);
    CREATE TABLE IF NOT EXISTS nonces (uid TEXT, nonce TEXT, time INTEGER, PRIMARY KEY (uid, nonce));
    CREATE INDEX IF NOT EXISTS nonces_by_time ON nonces (time);
    CREATE TABLE IF NOT EXISTS guesses (what TEXT PRIMARY KEY, failures INTEGER, last INTEGER);
    CREATE TABLE IF NOT EXISTS restore_times (idx TEXT PRIMARY KEY, time INTEGER);
    CREATE TABLE IF NOT EXISTS chat_tokens (token TEXT PRIMARY KEY, device TEXT, expires INTEGER);
    CREATE TABLE IF NOT EXISTS chat_turns (uid TEXT, character TEXT, turn INTEGER, PRIMARY KEY (uid, character));
    CREATE TABLE IF NOT EXISTS chat_pictures (id TEXT PRIMARY KEY, time INTEGER, png BLOB);
    CREATE TABLE IF NOT EXISTS inviters (idx INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS invite_finishes (uid TEXT PRIMARY KEY, inviter INTEGER, time INTEGER);
    CREATE INDEX IF NOT EXISTS invite_finishes_by_inviter ON invite_finishes (inviter);
    CREATE TABLE IF NOT EXISTS profiles (uid TEXT PRIMARY KEY, nickname TEXT UNIQUE, avatar TEXT);
    CREATE TABLE IF NOT EXISTS ranks (
        cg TEXT, uid TEXT, cc TEXT, level INTEGER, score INTEGER, info TEXT, time INTEGER, PRIMARY KEY (cg, uid));
    CREATE INDEX IF NOT EXISTS ranks_by_score ON ranks (cg, score DESC, uid);
    CREATE INDEX IF NOT EXISTS ranks_by_country ON ranks (cg, cc, score DESC, uid);
    COMMIT;
)sql";

constexpr int kBusyTimeoutMs = 5000;

Json ReadRow(sqlite3_stmt* statement) {
    Json row = Json::Object();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const char* name = sqlite3_column_name(statement, column);
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.Set(name, sqlite3_column_int64(statement, column));
        } else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column))) {
            row.Set(name, std::string(text, sqlite3_column_bytes(statement, column)));
        }
    }
    return row;
}

}  // namespace

Database::Database(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    const std::filesystem::path file = folder / "server.db";
    if (sqlite3_open(file.c_str(), &m_connection) != SQLITE_OK ||
        sqlite3_busy_timeout(m_connection, kBusyTimeoutMs) != SQLITE_OK ||
        sqlite3_exec(m_connection, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(m_connection);
        sqlite3_close(m_connection);
        throw std::runtime_error("cannot open " + file.string() + ": " + why);
    }
}

Database::~Database() {
    sqlite3_close(m_connection);
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_connection));
}

Json Database::Run(const char* sql, Values values) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, &sqlite3_finalize);

    int index = 0;
    for (const Value& value : values) {
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            const char* bytes = text->empty() ? "" : text->data();
            Check(sqlite3_bind_text64(statement, ++index, bytes, text->size(), SQLITE_STATIC, SQLITE_UTF8));
        } else {
            Check(sqlite3_bind_int64(statement, ++index, std::get<int64_t>(value)));
        }
    }

    Json rows = Json::Array();
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) rows.Add(ReadRow(statement));
    Check(result);
    return rows;
}

Database::Transaction::Transaction(Database& database) : m_database(database) {
    m_database.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!m_committed) sqlite3_exec(m_database.m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    m_database.Run("COMMIT");
    m_committed = true;
}

}  // namespace backend
