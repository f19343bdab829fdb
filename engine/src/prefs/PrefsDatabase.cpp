/*
 * Wraps one SQLite connection and turns its result codes into a Status with an error text. Open
 * and OpenForReading both go through OpenWith and Check, so the contents are checked before Load
 * or Write sees them. SQL that runs once goes through Exec, while the statements for writing are
 * prepared once in Open and reused by Write. Fail sorts errors into damaged and unavailable, and
 * callers base their recovery on that difference.
 */
#include "PrefsDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// These names are stored in the rows, so changing one makes DecodeValue reject the entries already
// saved under it.
constexpr const char* TYPE_INT = "int";
constexpr const char* TYPE_FLOAT = "float";
constexpr const char* TYPE_TEXT = "text";

// A file name as an SQLite URI path: every byte but the unreserved ones and '/' percent-encoded.
std::string UriPath(const std::filesystem::path& file)
{
    std::string out;
    for (const char c : std::filesystem::absolute(file).string()) {
        // Unsigned, so that a byte above 127 prints as two hex digits and not as a sign-extended
        // number. A space becomes "%20", and a '?' becomes "%3F", which keeps it from starting the
        // URI's options.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += c;
        } else {
            // Room for '%', two digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            out += escaped;
        }
    }
    return out;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    // The text is fetched before its length, because fetching may convert the value and the byte
    // count must be that of the converted text. Using the count also keeps zero bytes inside a
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// The stored value of a row, or none when it does not match its type.
std::optional<PrefsValue> DecodeValue(const std::string& type, sqlite3_stmt* row, int column)
{
    // Asked before any column read, since a converting read would make the reported storage class
    // meaningless.
    const int storage = sqlite3_column_type(row, column);
    if (type == TYPE_INT && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, column);
        // SQLite integers have 64 bits: 3000000000 does not fit an int, so such a row is rejected
        // and not truncated.
        if (v >= INT_MIN && v <= INT_MAX) {
            return PrefsValue(static_cast<int>(v));
        }
    } else if (type == TYPE_FLOAT && storage == SQLITE_FLOAT) {
        return PrefsValue(static_cast<float>(sqlite3_column_double(row, column)));
    } else if (type == TYPE_FLOAT && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return PrefsValue(std::numeric_limits<float>::quiet_NaN());
    } else if (type == TYPE_TEXT && storage == SQLITE_TEXT) {
        return PrefsValue(ColumnText(row, column));
    }
    return std::nullopt;
}

// Binds `value` and its type name to parameters `typeIndex` and `typeIndex + 1`. A text is bound
// without a copy, so it must outlive the statement's next step.
void BindValue(sqlite3_stmt* statement, int typeIndex, const PrefsValue& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_text(statement, typeIndex, TYPE_INT, -1, SQLITE_STATIC);
                sqlite3_bind_int(statement, typeIndex + 1, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_text(statement, typeIndex, TYPE_FLOAT, -1, SQLITE_STATIC);
                // Every float is exact as a double, so the value read back and narrowed is the
                // same float.
                sqlite3_bind_double(statement, typeIndex + 1, static_cast<double>(v));
            } else {
                sqlite3_bind_text(statement, typeIndex, TYPE_TEXT, -1, SQLITE_STATIC);
                sqlite3_bind_text(statement, typeIndex + 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
        },
        value);
}

void BindKey(sqlite3_stmt* statement, const std::string& key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

} // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

PrefsDatabase::Status PrefsDatabase::Open(const std::filesystem::path& file)
{
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use this object
    // at the same time.
    Status s = OpenWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    // SQLite quietly falls back to read-only access when the file is write-protected and still
    // reports success, so this has to be asked separately.
    if (s == Status::Ok && sqlite3_db_readonly(_db, "main") == 1) {
        _error = "the file is read-only";
        s = Status::Unavailable;
    }
    // Checked before anything is written: a file found damaged is moved aside as it was found.
    if (s == Status::Ok) {
        s = Check();
    }
    std::string mode;
    if (s == Status::Ok) {
        s = Exec("PRAGMA journal_mode=WAL", &mode);
    }
    if (s == Status::Ok && mode != "wal") {
        _error = "cannot use a write-ahead log here (journal mode \"" + mode + "\")";
        s = Status::Unavailable;
    }
    // NORMAL: in WAL mode a commit has reached the operating system when it returns, so a killed
    // process loses nothing committed and never leaves a torn file; only a power loss may undo the
    // last commits (Checkpoint syncs them). FULL would add a disk sync to every frame's commit.
    if (s == Status::Ok) {
        s = Exec("PRAGMA synchronous=NORMAL");
    }
    if (s == Status::Ok) {
        // `value` has no declared type, so SQLite converts nothing on the way in: an int stays an
        // integer and a float stays a real. DecodeValue relies on that.
        s = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                 "WITHOUT ROWID");
    }
    // Compiled after the table is created, because the statements that name `prefs` cannot be
    // prepared without it. BEGIN IMMEDIATE takes the write lock at the start, so a lock held
    // elsewhere shows up before any row is changed.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"BEGIN IMMEDIATE", &_begin},
        {"COMMIT", &_commit},
        {"ROLLBACK", &_rollback},
        {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &_upsert},
        {"DELETE FROM prefs WHERE key = ?1", &_delete},
        {"DELETE FROM prefs", &_deleteAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (s == Status::Ok) {
            s = Prepare(sql, statement);
        }
    }
    // A failure at any step leaves no half-open connection; `_error` survives Close, so the caller
    // can still report it.
    if (s != Status::Ok) {
        Close();
    }
    return s;
}

PrefsDatabase::Status PrefsDatabase::OpenForReading(const std::filesystem::path& file)
{
    // Plain read-only first (it sees a write-ahead log left by a crash); a database in WAL mode
    // whose folder cannot hold the shared-memory file opens only as immutable.
    Status s = Status::Unavailable;
    // An unavailable result moves on to the next option, while a damaged one ends the search at
    // once, as another way of opening would not mend the contents.
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        s = OpenWith("file:" + UriPath(file) + options, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
        if (s == Status::Ok) {
            s = Check();
        }
        if (s == Status::Ok) {
            return s;
        }
        Close();
        if (s == Status::Damaged) {
            return s;
        }
    }
    return s;
}

void PrefsDatabase::Close()
{
    // Statements go first, because sqlite3_close refuses a connection that still has some.
    // Finalizing or closing null does nothing, so Close may be called repeatedly and on a
    // connection that never opened.
    for (sqlite3_stmt** statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(_db);
    _db = nullptr;
}

PrefsDatabase::Status PrefsDatabase::Load(std::map<std::string, PrefsValue>& entries,
                                          std::vector<std::string>& skippedKeys)
{
    assert(_db && "Load needs an open database");
    if (!_db) {
        _error = "the database is not open";
        return Status::Unavailable;
    }
    // A file opened only for reading may be an SQLite database that never held preferences.
    bool hasTable = false;
    Status s = FindTable(hasTable);
    if (s != Status::Ok || !hasTable) {
        return s;
    }
    sqlite3_stmt* select = nullptr;
    s = Prepare("SELECT key, type, value FROM prefs", &select);
    while (s == Status::Ok) {
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_DONE) {
            break;
        }
        // Rows read before a failure stay in `entries`, so the caller has to clear the map if it
        // gives up on this file.
        if (rc != SQLITE_ROW) {
            s = Fail(rc);
            break;
        }
        std::string key = ColumnText(select, 0);
        if (std::optional<PrefsValue> value = DecodeValue(ColumnText(select, 1), select, 2)) {
            entries[std::move(key)] = std::move(*value);
        } else {
            skippedKeys.push_back(std::move(key));
        }
    }
    sqlite3_finalize(select);
    return s;
}

PrefsDatabase::Status PrefsDatabase::Write(bool deleteAll, const Changes& changes)
{
    assert(_upsert && "Write needs a database opened for writing");
    if (!_upsert) {
        _error = "the database is not open for writing";
        return Status::Unavailable;
    }
    const Status s = WriteInTransaction(deleteAll, changes);
    // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite already
    // rolled back by itself, there is nothing to undo. The rollback is stepped directly and not
    // through Step, so `_error` keeps the failure that caused it.
    if (s != Status::Ok && sqlite3_get_autocommit(_db) == 0) {
        sqlite3_step(_rollback);
        sqlite3_reset(_rollback);
    }
    return s;
}

PrefsDatabase::Status PrefsDatabase::Checkpoint()
{
    assert(_db && "Checkpoint needs an open database");
    if (!_db) {
        _error = "the database is not open";
        return Status::Unavailable;
    }
    // TRUNCATE also cuts the log to zero length after copying it. Another connection in the way
    // makes this fail, but the committed changes remain in the log.
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return rc == SQLITE_OK ? Status::Ok : Fail(rc);
}

void PrefsDatabase::KeepLogOnClose(bool keep)
{
    assert(_db && "KeepLogOnClose needs an open database");
    if (!_db) {
        return;
    }
    // Two settings are needed: this one stops the checkpoint at close, and the file control below
    // stops the deletion of the log.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

PrefsDatabase::Status PrefsDatabase::OpenWith(const std::string& name, int flags)
{
    Close();
    const int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle holding the message, so Fail reads it before
        // Close releases it.
        const Status s = Fail(rc);
        Close();
        return s;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Set before the first statement runs, so closing after a failed check leaves the log
    // untouched.
    KeepLogOnClose(true);
    return Status::Ok;
}

PrefsDatabase::Status PrefsDatabase::Check()
{
    std::string check;
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
    // the first is enough to tell. A file that is not SQLite fails in Exec instead and comes back
    // from Fail as damaged.
    Status s = Exec("PRAGMA quick_check", &check);
    if (s == Status::Ok && check != "ok") {
        _error = "the integrity check failed";
        return Status::Damaged;
    }
    bool hasTable = false;
    if (s == Status::Ok) {
        s = FindTable(hasTable);
    }
    if (s == Status::Ok && hasTable) {
        sqlite3_stmt* probe = nullptr;
        // Compiled but never stepped: a table lacking one of these columns fails in Prepare as
        // damaged. A database with no such table passes, since Open creates it and Load treats it
        // as empty.
        s = Prepare("SELECT key, type, value FROM prefs", &probe);
        sqlite3_finalize(probe);
    }
    return s;
}

PrefsDatabase::Status PrefsDatabase::FindTable(bool& found)
{
    std::string one;
    const Status s = Exec("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &one);
    found = !one.empty();
    return s;
}

PrefsDatabase::Status PrefsDatabase::Exec(const char* sql, std::string* firstValue)
{
    sqlite3_stmt* statement = nullptr;
    Status s = Prepare(sql, &statement);
    bool first = true;
    // Steps to the end even when only the first value is wanted, so the statement runs to
    // completion. With no rows `firstValue` is left as it was, which is how FindTable recognises a
    // missing table.
    while (s == Status::Ok) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            s = Fail(rc);
            break;
        }
        if (first && firstValue) {
            *firstValue = ColumnText(statement, 0);
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return s;
}

PrefsDatabase::Status PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** statement)
{
    // On failure SQLite sets the statement to null, so callers can finalize it without checking.
    const int rc = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr);
    if (rc == SQLITE_ERROR) {
        // Our own statements only fail to compile against a table of another shape.
        _error = std::string("not a preference table: ") + sqlite3_errmsg(_db);
        return Status::Damaged;
    }
    return rc == SQLITE_OK ? Status::Ok : Fail(rc);
}

PrefsDatabase::Status PrefsDatabase::Step(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    const Status s = rc == SQLITE_DONE ? Status::Ok : Fail(rc);
    // Reset after a failure too, since a statement still in progress refuses new bindings. The
    // message was taken by Fail before this.
    sqlite3_reset(statement);
    return s;
}

PrefsDatabase::Status PrefsDatabase::WriteInTransaction(bool deleteAll, const Changes& changes)
{
    Status s = Step(_begin);
    if (s == Status::Ok && deleteAll) {
        s = Step(_deleteAll);
    }
    // The first failure ends the loop and skips the commit, leaving the transaction for Write to
    // roll back.
    for (auto it = changes.begin(); s == Status::Ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* statement = value ? _upsert : _delete;
        // The key is parameter 1 in both statements; the type and value take 2 and 3 in the
        // upsert. The bound texts point into `changes`, which outlives each step, and the next
        // round binds over them.
        BindKey(statement, key);
        if (value) {
            BindValue(statement, 2, *value);
        }
        s = Step(statement);
    }
    if (s == Status::Ok) {
        s = Step(_commit);
    }
    return s;
}

PrefsDatabase::Status PrefsDatabase::Fail(int code)
{
    _error =
        std::string(_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code)) + " (SQLite code " + std::to_string(code) + ")";
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT. Without the mask such variants would pass as merely
    // unavailable.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Status::Damaged : Status::Unavailable;
}

} // namespace engine
