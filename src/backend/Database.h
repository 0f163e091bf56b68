#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Json.h"

struct sqlite3;

namespace backend {

/// The server's SQLite file. Values only ever reach it as bound parameters. Failures throw std::runtime_error.
class Database {
public:
    using Value = std::variant<int64_t, std::string_view>;
    using Values = std::initializer_list<Value>;

    /// Opens "server.db" in the folder, making whatever is absent.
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

private:
    void Check(int result) const;

    sqlite3* m_connection = nullptr;
};

}  // namespace backend
