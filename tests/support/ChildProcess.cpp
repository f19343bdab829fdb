/*
 * Starts a program with posix_spawnp, can connect its standard input and output to stdio streams
 * over pipes, and collects its exit. `_pid` ties the methods together: it is positive from a
 * successful spawn until the exit is collected, then -1, so no later call signals a number the
 * system may have reused. Callers send lines and read answers first, then end the run with one of
 * the two waits or `Kill`, which itself goes through the blocking `Wait`.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace ringburst_support {

const char* ChildProcess::GameBinary() { return RINGBURST_BINARY; }

ChildProcess::ChildProcess(const Options& options)
{
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if ((options.pipeInput && pipe(toChild) != 0) || (options.pipeOutput && pipe(fromChild) != 0)) {
        return;
    }
    // A program that died mid-exchange must read as a failed write, not end the caller.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.pipeInput) {
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        // If the child kept this write end, it would hold its own input open and never see the end
        // of it when `Wait` closes `_in`.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (options.pipeOutput) {
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    const std::string errors = options.errorLog.empty() ? "/dev/null" : options.errorLog.string();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    const std::string program = options.program.empty() ? GameBinary() : options.program;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : options.args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = options.env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so an override "DISPLAY=:95" drops the inherited "DISPLAY=:0"
        // but leaves "DISPLAY_X=1" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(env.begin(), env.end(), [&](const std::string& x) { return x.starts_with(name); })) {
            env.push_back(entry);
        }
    }
    // Pointers are taken only once `env` is complete, since a push_back may move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        _pid = pid;
    }
    if (options.pipeInput) {
        close(toChild[0]);
        _in = fdopen(toChild[1], "w");
    }
    if (options.pipeOutput) {
        // With the parent's copy of the write end closed, `ReadLine` can reach end of file when
        // the child exits.
        close(fromChild[1]);
        _out = fdopen(fromChild[0], "r");
    }
}

ChildProcess::~ChildProcess()
{
    Kill();
    if (_in != nullptr) {
        std::fclose(_in);
    }
    if (_out != nullptr) {
        std::fclose(_out);
    }
}

bool ChildProcess::Send(const std::string& line)
{
    // The flush matters: a line left in the stdio buffer would have `Exchange` waiting for an
    // answer to a request not yet delivered.
    return _in != nullptr && std::fputs((line + "\n").c_str(), _in) >= 0 && std::fflush(_in) == 0;
}

std::optional<std::string> ChildProcess::ReadLine()
{
    if (_out == nullptr) {
        return std::nullopt;
    }
    std::string line;
    int c = std::fgetc(_out);
    // End of file before any character gives nullopt, while an empty line gives "". A last line
    // without a newline is still returned.
    if (c == EOF) {
        return std::nullopt;
    }
    for (; c != EOF && c != '\n'; c = std::fgetc(_out)) {
        line.push_back(static_cast<char>(c));
    }
    return line;
}

std::string ChildProcess::Exchange(const std::string& line)
{
    if (!Send(line)) {
        return {};
    }
    return ReadLine().value_or("");
}

void ChildProcess::Signal(int signal) const
{
    // The guard is essential: kill with -1 would signal every process the caller may signal.
    if (_pid > 0) {
        kill(_pid, signal);
    }
}

void ChildProcess::Kill()
{
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        Wait();
    }
}

int ChildProcess::Wait()
{
    // Closed before waiting, so a program that reads until its input ends can finish.
    if (_in != nullptr) {
        std::fclose(_in);
        _in = nullptr;
    }
    if (_pid <= 0) {
        return -1;
    }
    int status = 0;
    pid_t reaped = 0;
    rusage usage{};
    while ((reaped = wait4(_pid, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    _pid = -1;
    // Linux counts the peak in kilobytes.
    _exitPeakKb = reaped > 0 ? usage.ru_maxrss : 0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    _exitCpuSeconds = reaped > 0 ? seconds(usage.ru_utime) + seconds(usage.ru_stime) : 0;
    if (reaped <= 0) {
        return -1;
    }
    // Exit status 3 gives 3; death by SIGKILL (9) gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -(WIFSIGNALED(status) ? WTERMSIG(status) : 1);
}

int ChildProcess::Wait(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t reaped = 0;
    // waitpid returns 0 while the child runs. Polling precedes the deadline check, so even a zero
    // limit notices a child that has already ended.
    while (_pid > 0 && (reaped = waitpid(_pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill();
            return -SIGKILL;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (_pid <= 0 || reaped < 0) {
        _pid = -1;
        return -1;
    }
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -(WIFSIGNALED(status) ? WTERMSIG(status) : 1);
}

long ChildProcess::StatusKb(const char* field) const
{
    const std::string_view name(field);
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) {
            // strtol skips the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
            return std::strtol(line.c_str() + name.size(), nullptr, 10);
        }
    }
    return 0;
}

} // namespace ringburst_support
