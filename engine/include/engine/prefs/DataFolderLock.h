#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The one-writer guard of a data folder: an exclusive lock on its `LOCK_FILE`, held by the game
/// (or a save command) for as long as it may write the save there, and released when this object
/// goes or the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE = "prefs.lock";

    enum class State {
        /// This object holds the lock.
        Held,
        /// Another process holds it: the save is in use.
        InUse,
        /// The lock file cannot be made or opened (a read-only folder, say): there is no lock to
        /// take, and no one else can take one either.
        Unavailable,
    };

    /// Tries once, without waiting, to lock `folder` (which must exist).
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] State state() const { return _state; }
    /// Why the lock is not held, for the log; empty when it is.
    [[nodiscard]] const std::string& error() const { return _error; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
    std::string _error;
};

} // namespace engine
