#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Json.h"

struct sqlite3;
struct pg_conn;

namespace backend {

/// The server's database: the SQLite file "server.db" in its folder, or the PostgreSQL database that the setting
/// "server.database" names (a libpq connection string), which several server processes can share. Statements are
/// written for SQLite and rewritten for PostgreSQL. Values only ever reach it as bound parameters. Failures throw
/// std::runtime_error.
class Database {
public:
    using Value = std::variant<int64_t, std::string_view>;
    using Values = std::initializer_list<Value>;

    /// Opens the database, making whatever is absent.
    explicit Database(const std::filesystem::path& folder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement and gives its rows, each an object by column name.
    Json Run(const char* sql, Values values = {});
    /// The first row, or a null.
    Json Row(const char* sql, Values values = {}) { return Run(sql, values)[0]; }

    /// Undoes its statements unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit();

    private:
        Database& m_database;
        bool m_committed = false;
    };

    bool IsPostgres() const { return m_postgres != nullptr; }
    /// The statement as PostgreSQL reads it.
    static std::string ForPostgres(std::string_view sql);

private:
    void Check(int result) const;
    void OpenPostgres(const std::string& connection, const std::filesystem::path& folder);
    Json RunPostgres(const char* sql, Values values);
    void ExecPostgres(const std::string& sql);

    sqlite3* m_connection = nullptr;
    pg_conn* m_postgres = nullptr;
};

}  // namespace backend
