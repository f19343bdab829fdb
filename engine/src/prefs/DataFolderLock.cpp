#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / LOCK_FILE;
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe planted in its place is neither followed nor
    // waited on.
    constexpr int FLAGS = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | FLAGS, 0600);
    if (_fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A read-only folder may still hold the lock file that others lock; a read-only
        // descriptor locks as well.
        _fd = ::open(file.c_str(), O_RDONLY | FLAGS);
    }
    if (_fd < 0) {
        _error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // flock locks belong to the open file, so two stores of one process exclude each other too,
    // and the system drops the lock when the process dies.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    const int error = errno;
    ::close(_fd);
    _fd = -1;
    if (error == EWOULDBLOCK) {
        _state = State::InUse;
        _error = file.string() + " is held by another process";
    } else {
        _error = "cannot lock " + file.string() + ": " + std::strerror(error);
    }
}

DataFolderLock::~DataFolderLock()
{
    if (_fd >= 0) {
        ::close(_fd);
    }
}

} // namespace engine
