#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ringburst_support {

/// A program run as a child process, started without a shell: by default the game binary of this
/// build. The one launcher of the tests and benchmarks that run the game (or its helpers, a
/// virtual X server, a click tool) from outside.
class ChildProcess {
public:
    struct Options {
        /// The arguments after the program's name.
        std::vector<std::string> args{};
        /// A path, or a name looked up on PATH; empty: the game binary of this build.
        std::string program{};
        /// Standard input, standard output: pipes (`Send`, `ReadLine`, `Exchange`) or /dev/null.
        bool pipeInput = false;
        bool pipeOutput = false;
        /// Standard error goes to this file, or to /dev/null when empty.
        std::filesystem::path errorLog{};
        /// NAME=value entries that replace the inherited variables of the same name.
        std::vector<std::string> env{};
    };

    explicit ChildProcess(const Options& options);
    /// A run not waited for is killed (SIGKILL) and its exit collected.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The game binary of this build.
    [[nodiscard]] static const char* GameBinary();

    [[nodiscard]] bool started() const { return _pid > 0; }
    [[nodiscard]] pid_t pid() const { return _pid; }
    /// Writes `line` and a newline to the program's input; false once it is gone.
    bool Send(const std::string& line);
    /// The program's next output line; none at the end of its output.
    std::optional<std::string> ReadLine();
    /// `Send`, then the answer line; empty once the program is gone.
    std::string Exchange(const std::string& line);
    /// Sends `signal` to the running program.
    void Signal(int signal) const;
    /// Kills the program at once, as a crash or a phone's task killer would, and collects its exit.
    void Kill();
    /// Closes the program's input and waits for its exit: the exit status, minus the number of
    /// the signal that ended it, or -1 for a run that never started.
    int Wait();
    /// Waits at most `limit` for the program to end on its own, its input left open (so that it
    /// ends by itself, never for lack of input): the exit status as `Wait` gives it, or minus
    /// SIGKILL for a program still running at the limit, which is then killed.
    int Wait(std::chrono::milliseconds limit);
    /// The peak resident memory of the running program so far (VmHWM), in kB; 0 when unreadable.
    [[nodiscard]] long PeakResidentKb() const { return StatusKb("VmHWM:"); }
    /// The resident memory of the running program now (VmRSS), in kB; 0 when unreadable.
    [[nodiscard]] long ResidentKb() const { return StatusKb("VmRSS:"); }
    /// The peak resident memory of the whole run, in kB, once the blocking `Wait` collected its
    /// exit (as the system accounts it at exit); 0 before, or when it was not collected that way.
    [[nodiscard]] long exitPeakResidentKb() const { return _exitPeakKb; }
    /// The processor time of the whole run, user and system, every thread of it, in seconds; as
    /// `exitPeakResidentKb`, once the blocking `Wait` collected its exit.
    [[nodiscard]] double exitCpuSeconds() const { return _exitCpuSeconds; }

private:
    /// A size line of the running program's /proc status (`field` with its colon), in kB.
    [[nodiscard]] long StatusKb(const char* field) const;

    pid_t _pid = -1;
    long _exitPeakKb = 0;
    double _exitCpuSeconds = 0;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

} // namespace ringburst_support
