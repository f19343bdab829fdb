#pragma once

#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One connection to a preference database: a single table of (key, type, value) rows. It only
/// speaks SQL; what to do when it fails is the caller's choice.
class PrefsDatabase {
public:
    enum class Status {
        Ok,
        /// The file is not a preference database (not SQLite, corrupt, or a foreign table).
        Damaged,
        /// The file cannot be opened or written now (permissions, a read-only or full disk, a lock).
        Unavailable,
    };

    /// A change per key: a value to store, or none to delete the key.
    using Changes = std::map<std::string, std::optional<PrefsValue>>;

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens `file` (created if missing), checks it with `PRAGMA quick_check` and the shape of its
    /// table before writing anything, then switches it to WAL mode, creates the table and
    /// prepares the write statements. Leaves `KeepLogOnClose` set.
    Status Open(const std::filesystem::path& file);
    /// Opens an existing `file` for reading only, for a folder where it cannot be written, and
    /// checks it as `Open` does.
    Status OpenForReading(const std::filesystem::path& file);
    void Close();
    /// While set, closing leaves the write-ahead log as it is (no checkpoint, no deletion), so a
    /// file found damaged is moved aside with its log. Every open sets it; clear it once the
    /// entries are loaded.
    void KeepLogOnClose(bool keep);
    [[nodiscard]] bool isOpen() const { return _db != nullptr; }

    /// Reads every row into `entries`. A row whose value does not match its type is left out and
    /// its key added to `skippedKeys`.
    Status Load(std::map<std::string, PrefsValue>& entries, std::vector<std::string>& skippedKeys);
    /// Applies `changes` in one transaction, after deleting every row when `deleteAll` is set.
    /// On failure nothing is applied. Needs a connection made by `Open`.
    Status Write(bool deleteAll, const Changes& changes);
    /// Copies the write-ahead log into the database file and syncs both to the disk.
    Status Checkpoint();

    /// What the last failure was, for the log; never holds a stored value.
    [[nodiscard]] const std::string& error() const { return _error; }

private:
    Status OpenWith(const std::string& name, int flags);
    Status Check();
    Status FindTable(bool& found);
    Status Exec(const char* sql, std::string* firstValue = nullptr);
    Status Prepare(const char* sql, sqlite3_stmt** statement);
    Status Step(sqlite3_stmt* statement);
    Status WriteInTransaction(bool deleteAll, const Changes& changes);
    Status Fail(int code);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _error;
};

} // namespace engine
