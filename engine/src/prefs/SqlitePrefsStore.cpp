/*
 * Answers reads from the map in memory and writes changes to an SQLite file in batches. Each
 * effective change goes both into _entries and into _pending, or sets _pendingDeleteAll, and
 * Commit hands the batch to the database. Construction loads the file, moving a damaged one aside.
 * While the file cannot be opened, memory carries on and a commit with changes tries Reopen,
 * unless _mayWrite has gone false, which nothing here undoes.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "PrefsDatabase.h"
#include "engine/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace {

using Status = PrefsDatabase::Status;

// SQLite finds these files by name beside the database, so they have to move or vanish together
// with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::filesystem::path& file)
{
    std::string quoted = "\"";
    quoted += file.string();
    quoted += '"';
    return quoted;
}

// Appends with += because /= would make a child path: "p.db" and "-wal" give "p.db-wal".
std::filesystem::path Companion(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path companion = file;
    companion += suffix;
    return companion;
}

// The suffixes of the companion files beside `file`.
std::vector<std::string> CompanionsOf(const std::filesystem::path& file)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (std::filesystem::exists(Companion(file, suffix), ec)) {
            found.emplace_back(suffix);
        }
    }
    return found;
}

// Whether `file` exists but this process may not read it.
bool IsUnreadable(const std::filesystem::path& file)
{
    // Really opening the file lets the system decide, with every permission rule applied.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Other errors, such as a missing file or no descriptors left, do not count, so they never get
    // the file moved aside.
    return errno == EACCES || errno == EPERM;
}

// Local date and time as YYYYMMDD-HHMMSS.
std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Floats compare by their bits, so that -0 replaces 0 and a NaN is stored again.
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    // Bits tell -0 from 0, which == holds equal. A NaN matches another NaN only when all their
    // bits agree.
    if (fa && fb) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    return a == b;
}

void LogSkipped(const std::filesystem::path& file, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        Debug::LogWarning("PlayerPrefs: ignored the entry \"" + key + "\" of " + Quoted(file) +
                          ": its stored value does not match its type");
    }
}

} // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file)
    : _file(std::move(file)), _database(std::make_unique<PrefsDatabase>())
{
    OpenAtStart();
}

SqlitePrefsStore::~SqlitePrefsStore()
{
    // The last chance to write. Changes still pending afterwards exist only in memory and go with
    // this object.
    Commit();
    if (HasPending()) {
        Debug::LogError("PlayerPrefs: closing " + Quoted(_file) +
                        " with changes that could not be written to it; they are lost");
    }
}

// The pointer leads into _entries: it lasts until the key is erased, and a later Set of the same
// key changes the value behind it.
const PrefsValue* SqlitePrefsStore::Get(const std::string& key) const
{
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void SqlitePrefsStore::Set(const std::string& key, PrefsValue value)
{
    auto it = _entries.find(key);
    if (it != _entries.end() && SameValue(it->second, value)) {
        return;
    }
    // The copy has to come before the move, which leaves value unspecified.
    _pending[key] = value;
    _entries[key] = std::move(value);
}

void SqlitePrefsStore::Delete(const std::string& key)
{
    // A key not in memory leaves nothing pending. A present one gets an empty pending entry, which
    // replaces any unwritten value and makes Write delete the row.
    if (_entries.erase(key) == 0) {
        return;
    }
    _pending[key] = std::nullopt;
}

void SqlitePrefsStore::DeleteAll()
{
    _entries.clear();
    // Earlier changes are moot once every row goes. Later ones gather anew and are applied after
    // the deletion: Set a, DeleteAll, Set b ends with only b in the table.
    _pending.clear();
    _pendingDeleteAll = true;
}

void SqlitePrefsStore::Commit()
{
    if (!HasPending()) {
        return;
    }
    if (!_database->isOpen() && !Reopen()) {
        return;
    }
    Status s = Status::Ok;
    // After a reopen the file may differ from what was loaded, so the table is emptied and
    // refilled from _entries in one transaction.
    if (_rewriteAll) {
        const PrefsDatabase::Changes all(_entries.begin(), _entries.end());
        s = _database->Write(true, all);
    } else {
        s = _database->Write(_pendingDeleteAll, _pending);
    }
    // Pending changes are dropped only after success. A failed Write applies nothing, so the same
    // batch can be tried again whole.
    if (s == Status::Ok) {
        _pending.clear();
        _pendingDeleteAll = false;
        _rewriteAll = false;
        ReportRecovery();
        return;
    }
    ReportFailure("cannot write " + Quoted(_file) + ": " + _database->error());
    if (s == Status::Damaged) {
        // The next commit reopens it, and moves it aside if it is still damaged.
        _database->Close();
    }
}

void SqlitePrefsStore::Save()
{
    Commit();
    // Commit returns nothing, so these two flags tell whether it got through. With nothing pending
    // the checkpoint still runs, for the sake of earlier commits.
    if (_failing || !_database->isOpen()) {
        return;
    }
    if (_database->Checkpoint() != Status::Ok) {
        Debug::LogWarning("PlayerPrefs: cannot checkpoint " + Quoted(_file) + ": " + _database->error() +
                          "; the committed changes stay in its write-ahead log");
    }
}

void SqlitePrefsStore::OpenAtStart()
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(_file, ec);
    bool exists = std::filesystem::exists(status);
    // A pipe or a device in the save's place would block the first read for good, and is no one's
    // save to replace.
    if (exists && !std::filesystem::is_regular_file(status)) {
        _mayWrite = false;
        _failing = true;
        Debug::LogError("PlayerPrefs: " + Quoted(_file) +
                        " is not a regular file; it is neither read nor written over and play goes on from memory");
        return;
    }
    // Taken before the database is opened, because opening can itself create such files and
    // SetAside must tell the old ones from the new.
    const std::vector<std::string> companions = CompanionsOf(_file);
    if (exists && IsUnreadable(_file)) {
        if (!SetAside("it cannot be read", companions)) {
            return;
        }
        exists = false;
    }
    std::vector<std::string> skipped;
    Status s = _database->Open(_file);
    if (s == Status::Ok) {
        s = _database->Load(_entries, skipped);
    }
    // Damage can show up in Open or halfway through Load, so entries read so far are dropped.
    // Closing comes before the move and leaves the log in place to go along with the file.
    if (s == Status::Damaged) {
        _database->Close();
        _entries.clear();
        skipped.clear();
        if (!SetAside(_database->error(), companions)) {
            return;
        }
        // The old file is gone from this path, so if the new database fails to open there is
        // nothing to read below.
        exists = false;
        s = _database->Open(_file);
    }
    if (s == Status::Ok) {
        // The entries are in memory now, so closing may fold the log into the file and remove it.
        _database->KeepLogOnClose(false);
        LogSkipped(_file, skipped);
        return;
    }
    _database->Close();
    ReportFailure("cannot open " + Quoted(_file) + " for writing: " + _database->error());
    if (exists) {
        LoadForReadingOnly(companions);
    }
}

bool SqlitePrefsStore::Reopen()
{
    if (!_mayWrite) {
        return false;
    }
    const std::vector<std::string> companions = CompanionsOf(_file);
    // Nothing is loaded here, since that would overwrite newer values in memory with older ones
    // from the file.
    Status s = _database->Open(_file);
    if (s == Status::Damaged) {
        if (!SetAside(_database->error(), companions)) {
            return false;
        }
        s = _database->Open(_file);
    }
    if (s != Status::Ok) {
        ReportFailure("cannot open " + Quoted(_file) + " for writing: " + _database->error());
        return false;
    }
    _database->KeepLogOnClose(false);
    // Memory holds what the file held plus every change since, whatever the file holds now.
    _rewriteAll = true;
    return true;
}

bool SqlitePrefsStore::SetAside(const std::string& reason, const std::vector<std::string>& companions)
{
    std::filesystem::path aside = _file;
    aside += std::string(ASIDE_SUFFIX) + Timestamp();
    const std::filesystem::path stamped = aside;
    std::error_code ec;
    // Covers a second move within the same second. Starting again from stamped keeps the numbers
    // from piling up: the names end in -2, then -3, not -2-3.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = stamped;
        aside += "-";
        aside += std::to_string(n);
    }
    std::filesystem::rename(_file, aside, ec);
    // A log or journal left beside a new database would be replayed into it. Those that were not
    // there before were made empty by the check that found the damage.
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = Companion(_file, suffix);
        // Stops at the first failure, including that of the main file's rename. Another call would
        // overwrite ec and hide the error from the check below.
        if (ec) {
            break;
        }
        if (std::find(companions.begin(), companions.end(), suffix) != companions.end()) {
            std::filesystem::rename(companion, Companion(aside, suffix), ec);
        } else {
            // Removing a file that does not exist is no error, so this needs no check first.
            std::filesystem::remove(companion, ec);
        }
    }
    if (ec) {
        _mayWrite = false;
        _failing = true;
        Debug::LogError("PlayerPrefs: " + Quoted(_file) + " is not a usable preference database (" + reason +
                        ") and cannot be moved aside (" + ec.message() +
                        "); it is not written over and play goes on from memory");
        return false;
    }
    Debug::LogError("PlayerPrefs: " + Quoted(_file) + " is not a usable preference database (" + reason +
                    "); moved it to " + Quoted(aside) + " and started an empty one");
    return true;
}

void SqlitePrefsStore::LoadForReadingOnly(const std::vector<std::string>& companions)
{
    std::vector<std::string> skipped;
    Status s = _database->OpenForReading(_file);
    if (s == Status::Ok) {
        s = _database->Load(_entries, skipped);
    }
    // Closed even after a good read, so that the next commit with changes finds no open connection
    // and tries again to open for writing.
    _database->Close();
    if (s == Status::Ok) {
        LogSkipped(_file, skipped);
        return;
    }
    _entries.clear();
    if (s == Status::Damaged) {
        SetAside(_database->error(), companions);
        return;
    }
    // The file's entries were never seen, and a later commit would replace them all with what
    // memory holds. Barring writes keeps them.
    _mayWrite = false;
    Debug::LogError("PlayerPrefs: cannot read " + Quoted(_file) + " either (" + _database->error() +
                    "); it is left as it is and this session's changes stay in memory");
}

void SqlitePrefsStore::ReportFailure(const std::string& message)
{
    // Logs once per outage: _failing stays set until a write succeeds, so failed retries in
    // between are silent.
    if (!_failing) {
        Debug::LogError("PlayerPrefs: " + message +
                        "; play goes on from memory and the changes are retried at each commit");
    }
    _failing = true;
}

void SqlitePrefsStore::ReportRecovery()
{
    if (_failing) {
        Debug::Log("PlayerPrefs: writing " + Quoted(_file) + " again");
    }
    _failing = false;
}

} // namespace engine
