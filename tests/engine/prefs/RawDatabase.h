#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

/// A direct SQLite connection to a preference file, to look at it from outside the store.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(_db);
        }
    }
    ~RawDatabase() { sqlite3_close(_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// The first column of the first row of `sql` as text; empty when there is no row.
    std::string Query(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string first;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot prepare " << sql << ": " << sqlite3_errmsg(_db);
            return first;
        }
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            first = text ? text : "";
        } else if (rc != SQLITE_DONE) {
            ADD_FAILURE() << sql << " failed: " << sqlite3_errmsg(_db);
        }
        sqlite3_finalize(statement);
        return first;
    }
    /// Runs `sql`; returns the SQLite result code.
    int Exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};
