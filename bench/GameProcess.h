#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ringburst_bench {

/// One run of the game binary of this build as a child process, started without a shell.
class GameProcess {
public:
    enum class Input {
        /// Standard input and output read from and write to /dev/null.
        None,
        /// Standard input and output are pipes, for the automation protocol (one line in, one out).
        Piped,
    };

    /// Starts the game with `args`; its standard error goes to `log`, or to /dev/null when empty.
    GameProcess(const std::vector<std::string>& args, Input input, const std::filesystem::path& log = {});
    /// A run not waited for is asked to stop (SIGTERM) and its exit collected.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    [[nodiscard]] bool started() const { return _pid > 0; }
    /// Writes `line` to the game and returns its answer line; empty once the game is gone.
    std::string Exchange(const std::string& line);
    /// The peak resident memory of the running game so far (VmHWM), in kB; 0 when unreadable.
    [[nodiscard]] long PeakResidentKb() const;
    /// Closes the game's input and waits for its exit: the exit status, or -1 for a run that did
    /// not exit by itself (a signal) or never started.
    int Wait();

private:
    pid_t _pid = -1;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

} // namespace ringburst_bench
