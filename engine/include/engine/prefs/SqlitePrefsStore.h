#pragma once

#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PrefsDatabase;

/// A preference store kept in an SQLite database file (WAL mode, one row per key).
///
/// Every entry is loaded at construction and reads are served from memory. Writes are queued and
/// `Commit` writes them in one transaction, so a process killed at any moment loses at most the
/// changes since the last commit and never leaves a damaged file.
///
/// It never fails to construct:
/// - a file that cannot be read or is not a preference database is renamed to
///   `<file>.corrupt-YYYYMMDD-HHMMSS` (its -wal, -shm and -journal files alike), the error is
///   logged with both paths and an empty database takes its place;
/// - a file that cannot be written (read-only folder or file, full disk, a lock) is logged once
///   and play goes on from memory; the entries it holds are still loaded when it can be read, and
///   the queued changes are kept and retried at every commit until one succeeds;
/// - something other than a regular file in its place (a pipe, a device, a folder) is neither
///   opened nor touched: play goes on from memory, logged.
///
/// Main thread only.
class SqlitePrefsStore final : public PrefsStore {
public:
    /// Suffix of the name a damaged file is moved to, before its timestamp.
    static constexpr const char* ASIDE_SUFFIX = ".corrupt-";

    explicit SqlitePrefsStore(std::filesystem::path file);
    /// Commits what is still queued; logs when that fails, as those changes are then lost.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    [[nodiscard]] const PrefsValue* Get(const std::string& key) const override;
    void Set(const std::string& key, PrefsValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Commit() override;
    /// Commits, then checkpoints the write-ahead log into the file with a disk sync.
    void Save() override;
    [[nodiscard]] const std::map<std::string, PrefsValue>& entries() const override { return _entries; }
    [[nodiscard]] bool hasUnsavedChanges() const override { return HasPending(); }

    [[nodiscard]] const std::filesystem::path& file() const { return _file; }
    /// Whether the last open or commit reached the file; false while play goes on from memory.
    [[nodiscard]] bool writing() const { return !_failing; }

private:
    void OpenAtStart();
    bool Reopen();
    /// Moves the file aside with those of its companion files (-wal, -shm, -journal) that were
    /// beside it before this store opened it.
    bool SetAside(const std::string& reason, const std::vector<std::string>& companions);
    void LoadForReadingOnly(const std::vector<std::string>& companions);
    [[nodiscard]] bool HasPending() const { return _rewriteAll || _pendingDeleteAll || !_pending.empty(); }
    void ReportFailure(const std::string& message);
    void ReportRecovery();

    std::filesystem::path _file;
    std::unique_ptr<PrefsDatabase> _database;
    std::map<std::string, PrefsValue> _entries;
    /// Changes since the last successful commit, per key (none: deleted).
    std::map<std::string, std::optional<PrefsValue>> _pending;
    /// A delete-all happened before the changes in `_pending`.
    bool _pendingDeleteAll = false;
    /// The file was (re)opened after play went on from memory: the next commit replaces its rows
    /// with every entry.
    bool _rewriteAll = false;
    /// False when the file holds data this store could not read: it is then never written over.
    bool _mayWrite = true;
    bool _failing = false;
};

} // namespace engine
