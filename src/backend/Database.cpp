#include "backend/Database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

#include <fmt/format.h>

namespace backend {
namespace {

constexpr const char* kSchema = R"sql(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER, kind TEXT, fields TEXT);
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
    CREATE TABLE IF NOT EXISTS transfer_times (idx INTEGER PRIMARY KEY, time INTEGER);
    CREATE TABLE IF NOT EXISTS chat_tokens (token TEXT PRIMARY KEY, device TEXT, expires INTEGER);
    CREATE TABLE IF NOT EXISTS chat_turns (uid TEXT, character TEXT, turn INTEGER, PRIMARY KEY (uid, character));
    CREATE TABLE IF NOT EXISTS chat_pictures (id TEXT PRIMARY KEY, time INTEGER, png BLOB);
    CREATE TABLE IF NOT EXISTS takings (what TEXT PRIMARY KEY, uid TEXT, take TEXT, time INTEGER);
    CREATE TABLE IF NOT EXISTS inviters (idx INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT UNIQUE);
    CREATE TABLE IF NOT EXISTS invite_finishes (uid TEXT PRIMARY KEY, inviter INTEGER, time INTEGER);
    CREATE INDEX IF NOT EXISTS invite_finishes_by_inviter ON invite_finishes (inviter);
    CREATE TABLE IF NOT EXISTS profiles (uid TEXT PRIMARY KEY, nickname TEXT UNIQUE, avatar TEXT);
    CREATE TABLE IF NOT EXISTS ranks (
        cg TEXT, uid TEXT, cc TEXT, level INTEGER, score INTEGER, info TEXT, time INTEGER, PRIMARY KEY (cg, uid));
    CREATE INDEX IF NOT EXISTS ranks_by_score ON ranks (cg, score DESC, uid);
    CREATE INDEX IF NOT EXISTS ranks_by_country ON ranks (cg, cc, score DESC, uid);
    CREATE TABLE IF NOT EXISTS lively (cg TEXT, cc TEXT, time INTEGER, PRIMARY KEY (cg, cc));
    CREATE TABLE IF NOT EXISTS list_sizes (cg TEXT, cc TEXT, version INTEGER, num INTEGER, PRIMARY KEY (cg, cc));
    CREATE TABLE IF NOT EXISTS rank_marks (
        cg TEXT, cc TEXT, version INTEGER, grp INTEGER, score INTEGER, uid TEXT, PRIMARY KEY (cg, cc, version, grp));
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

// ---- PostgreSQL

/// Every write transaction of every server process takes this lock first, as SQLite's "BEGIN IMMEDIATE" takes the
/// file's: requests that share players so follow each other.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(730119)";
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(730120)";
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(730120)";
constexpr Oid kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23;

struct TableShape {
    std::vector<std::string> Columns, Key;
};

/// The tables' columns and keys, read from the schema above.
const std::map<std::string, TableShape>& Tables() {
    static const std::map<std::string, TableShape> tables = [] {
        std::map<std::string, TableShape> read;
        const std::string_view schema = kSchema;
        constexpr std::string_view kCreate = "CREATE TABLE IF NOT EXISTS ";
        for (size_t at = schema.find(kCreate); at != std::string_view::npos; at = schema.find(kCreate, at + 1)) {
            const size_t nameStart = at + kCreate.size(), open = schema.find('(', nameStart);
            TableShape& shape = read[std::string(Strings::Trim(schema.substr(nameStart, open - nameStart)))];
            int depth = 0;
            size_t close = open, pieceStart = open + 1;
            std::vector<std::string> pieces;
            for (size_t i = open; i < schema.size(); ++i) {
                if (schema[i] == '(') ++depth;
                if (schema[i] == ')' && --depth == 0) {
                    close = i;
                    break;
                }
                if (schema[i] == ',' && depth == 1) {
                    pieces.emplace_back(schema.substr(pieceStart, i - pieceStart));
                    pieceStart = i + 1;
                }
            }
            pieces.emplace_back(schema.substr(pieceStart, close - pieceStart));
            for (const std::string& raw : pieces) {
                const std::string piece = Strings::Trim(raw);
                if (piece.starts_with("PRIMARY KEY")) {
                    const size_t keyOpen = piece.find('(');
                    for (const std::string& key :
                         Strings::Split(piece.substr(keyOpen + 1, piece.rfind(')') - keyOpen - 1), ','))
                        shape.Key.push_back(Strings::Trim(key));
                    continue;
                }
                const std::string column = piece.substr(0, piece.find(' '));
                shape.Columns.push_back(column);
                if (Strings::Contains(piece, "PRIMARY KEY")) shape.Key.push_back(column);
            }
        }
        return read;
    }();
    return tables;
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Replaces a whole word outside quotes.
std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view by) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\'') quoted = !quoted;
        if (!quoted && text.substr(i).starts_with(word) && (i == 0 || !IsWordCharacter(text[i - 1])) &&
            (i + word.size() >= text.size() || !IsWordCharacter(text[i + word.size()]))) {
            out += by;
            i += word.size();
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string PostgresSchema() {
    std::string schema;
    for (const std::string& line : Strings::Split(kSchema, '\n')) {
        const std::string trimmed = Strings::Trim(line);
        if (trimmed.starts_with("PRAGMA") || trimmed.starts_with("BEGIN") || trimmed.starts_with("COMMIT")) continue;
        schema += line + "\n";
    }
    schema = Strings::Replace(schema, "INTEGER PRIMARY KEY AUTOINCREMENT", "BIGSERIAL PRIMARY KEY");
    schema = ReplaceWord(schema, "INTEGER", "BIGINT");
    schema = ReplaceWord(schema, "BLOB", "BYTEA");
    return ReplaceWord(schema, "character", "\"character\"");
}

/// A text that PostgreSQL takes as it is, or the hex form of bytes that are no text.
std::string PostgresText(std::string_view value) {
    const bool text = value.find('\0') == std::string_view::npos && Strings::IsValidUtf8(value);
    if (text) return std::string(value);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "\\x";
    for (const char c : value) {
        hex += kHex[static_cast<unsigned char>(c) >> 4];
        hex += kHex[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

}  // namespace

Database::Database(const std::filesystem::path& folder) {
    const char* fromEnvironment = std::getenv("QUAYSIDE_SERVER_DATABASE");
    const std::string postgres =
        fromEnvironment && *fromEnvironment ? fromEnvironment : Settings::GetString("server.database");
    if (!postgres.empty()) {
        OpenPostgres(postgres, folder);
        return;
    }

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

void Database::OpenPostgres(const std::string& connection, const std::filesystem::path& folder) {
    m_postgres = PQconnectdb(connection.c_str());
    if (PQstatus(m_postgres) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(m_postgres);
        PQfinish(m_postgres);
        m_postgres = nullptr;
        throw std::runtime_error("cannot reach the database: " + why);
    }
    ExecPostgres("SET client_min_messages = warning");
    // As SQLite's WAL with "synchronous = NORMAL": a commit waits for no flush of the log, and a crash of the machine
    // may lose the last moments but never leaves a half-done request.
    ExecPostgres("SET synchronous_commit = off");
    // Tests give each data folder a schema of its own in one database; servers that share players share "public".
    if (const char* own = std::getenv("QUAYSIDE_SERVER_SCHEMA_PER_FOLDER"); own && *own == '1') {
        const std::string name = fmt::format("q{:x}", std::hash<std::string>{}(folder.lexically_normal().string()));
        ExecPostgres("CREATE SCHEMA IF NOT EXISTS " + name);
        ExecPostgres("SET search_path = " + name);
    }
    ExecPostgres(kSchemaLock);
    try {
        ExecPostgres(PostgresSchema());
        // A log table made before its ids were numbered by the database takes their numbering now.
        ExecPostgres("CREATE SEQUENCE IF NOT EXISTS logs_id_seq OWNED BY logs.id");
        ExecPostgres("ALTER TABLE logs ALTER COLUMN id SET DEFAULT nextval('logs_id_seq')");
    } catch (...) {
        ExecPostgres(kSchemaUnlock);
        throw;
    }
    ExecPostgres(kSchemaUnlock);
}

void Database::ExecPostgres(const std::string& sql) {
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(m_postgres, sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(PQresultErrorMessage(result.get()));
    }
}

std::string Database::ForPostgres(std::string_view statement) {
    std::string sql(statement);
    std::string conflict;
    const auto starts = [&](std::string_view head) { return sql.starts_with(head); };
    if (starts("INSERT OR IGNORE INTO ")) {
        sql = "INSERT INTO " + sql.substr(std::string_view("INSERT OR IGNORE INTO ").size());
        conflict = " ON CONFLICT DO NOTHING";
    } else if (starts("REPLACE INTO ")) {
        sql = "INSERT INTO " + sql.substr(std::string_view("REPLACE INTO ").size());
        const size_t nameStart = std::string_view("INSERT INTO ").size();
        const size_t nameEnd = sql.find_first_of(" (", nameStart);
        const auto table = Tables().find(sql.substr(nameStart, nameEnd - nameStart));
        if (table == Tables().end()) throw std::runtime_error("no such table in: " + sql);
        std::string keys, updates;
        for (const std::string& key : table->second.Key) keys += (keys.empty() ? "" : ", ") + key;
        for (const std::string& column : table->second.Columns) {
            if (std::ranges::find(table->second.Key, column) != table->second.Key.end()) continue;
            updates += fmt::format("{}{} = EXCLUDED.{}", updates.empty() ? "" : ", ", column, column);
        }
        conflict = updates.empty() ? fmt::format(" ON CONFLICT ({}) DO NOTHING", keys)
                                   : fmt::format(" ON CONFLICT ({}) DO UPDATE SET {}", keys, updates);
    }
    if (!conflict.empty()) {
        const size_t returning = sql.find(" RETURNING ");
        sql.insert(returning == std::string::npos ? sql.size() : returning, conflict);
    }
    sql = Strings::Replace(sql, "last_insert_rowid()", "(SELECT coalesce(max(id), 0) FROM logs)");
    sql = ReplaceWord(sql, "rowid", "ctid");
    sql = ReplaceWord(sql, "BLOB", "BYTEA");
    sql = ReplaceWord(sql, "character", "\"character\"");
    // A query in FROM needs a name.
    if (const size_t from = sql.find("FROM (SELECT"); from != std::string::npos) {
        int depth = 0;
        for (size_t i = from + 5; i < sql.size(); ++i) {
            if (sql[i] == '(') ++depth;
            if (sql[i] != ')' || --depth != 0) continue;
            const std::string_view after = std::string_view(sql).substr(i + 1);
            if (after.empty() || after.starts_with(" ORDER") || after.starts_with(" WHERE") ||
                after.starts_with(" LIMIT")) {
                sql.insert(i + 1, " AS inner_rows");
            }
            break;
        }
    }
    std::string numbered;
    int parameter = 0;
    bool quoted = false;
    for (const char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            numbered += fmt::format("${}", ++parameter);
        } else {
            numbered += c;
        }
    }
    return numbered;
}

Json Database::RunPostgres(const char* sql, Values values) {
    const std::string_view statement = sql;
    if (statement == "BEGIN IMMEDIATE") {
        ExecPostgres("BEGIN");
        ExecPostgres(kWriterLock);
        return Json::Array();
    }
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const Value& value : values) {
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            texts.push_back(PostgresText(*text));
        } else {
            texts.push_back(std::to_string(std::get<int64_t>(value)));
        }
    }
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    const std::string translated = ForPostgres(statement);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(m_postgres, translated.c_str(), static_cast<int>(pointers.size()), nullptr, pointers.data(),
                     nullptr, nullptr, 0),
        &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(PQresultErrorMessage(result.get()));
    }
    Json rows = Json::Array();
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        Json read = Json::Object();
        for (int column = 0; column < PQnfields(result.get()); ++column) {
            if (PQgetisnull(result.get(), row, column)) continue;
            const char* name = PQfname(result.get(), column);
            const char* value = PQgetvalue(result.get(), row, column);
            const Oid type = PQftype(result.get(), column);
            if (type == kInt8 || type == kInt4 || type == kInt2) {
                read.Set(name, static_cast<int64_t>(std::strtoll(value, nullptr, 10)));
            } else if (type == kBytea) {
                size_t length = 0;
                unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
                read.Set(name, std::string(reinterpret_cast<const char*>(bytes), length));
                PQfreemem(bytes);
            } else {
                read.Set(name, std::string(value, PQgetlength(result.get(), row, column)));
            }
        }
        rows.Add(std::move(read));
    }
    return rows;
}

Database::~Database() {
    if (m_postgres) PQfinish(m_postgres);
    if (m_connection) sqlite3_close(m_connection);
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_connection));
}

Json Database::Run(const char* sql, Values values) {
    if (m_postgres) return RunPostgres(sql, values);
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
    if (m_committed) return;
    if (m_database.m_postgres) {
        PQclear(PQexec(m_database.m_postgres, "ROLLBACK"));
    } else {
        sqlite3_exec(m_database.m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Database::Transaction::Commit() {
    m_database.Run("COMMIT");
    m_committed = true;
}

}  // namespace backend
