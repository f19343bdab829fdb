#pragma once

// The real game as a child process, for tests that drive it from outside.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ringburst_test {

using nlohmann::json;

/// The game under `--headless --automation`, one JSON line in, one out.
class Driver {
public:
    explicit Driver(const std::filesystem::path& dataDir)
    {
        int toChild[2];
        int fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string dir = dataDir.string();
        const char* argv[] = {RINGBURST_BINARY, "--headless", "--automation", "--data-dir", dir.c_str(),
                              "--seed",         "7",          "--window",     "1080x1920",  nullptr};
        EXPECT_EQ(posix_spawn(&_pid, RINGBURST_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
    }
    ~Driver()
    {
        if (_in != nullptr) {
            fclose(_in);
        }
        if (_out != nullptr) {
            fclose(_out);
        }
        int status = 0;
        if (!_killed && waitpid(_pid, &status, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    json Send(const json& request) { return SendRaw(request.dump()); }
    json SendRaw(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), _in);
        std::fflush(_in);
        std::string answer;
        for (int c = std::fgetc(_out); c != EOF && c != '\n'; c = std::fgetc(_out)) {
            answer.push_back(static_cast<char>(c));
        }
        // A dead child answers nothing: a discarded value, never an exception.
        return json::parse(answer, nullptr, false);
    }
    /// Sends a command without waiting for its answer.
    void Post(const json& request)
    {
        std::fputs((request.dump() + "\n").c_str(), _in);
        std::fflush(_in);
    }
    /// Kills the game at once, as a crash or a phone's task killer would.
    void Kill()
    {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _killed = true;
    }
    /// Sends `signal` to the game, standard input left open.
    void Signal(int signal) { kill(_pid, signal); }
    /// Waits at most `seconds` for the game to end on its own: its exit status, or -1 when it
    /// still runs or a signal ended it.
    int WaitAtMost(int seconds)
    {
        int status = 0;
        for (int tenth = 0; tenth < seconds * 10; ++tenth) {
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _killed = true; // reaped: nothing left to kill
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100'000);
        }
        return -1;
    }
    int Wait()
    {
        fclose(_in);
        _in = nullptr;
        int status = 0;
        waitpid(_pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = 0;
    bool _killed = false;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

/// Runs the game with `args` to its end; returns its exit status and what it wrote on standard
/// error.
inline std::pair<int, std::string> RunGame(const std::vector<std::string>& args)
{
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("ringburst-run-" + std::to_string(getpid()) + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(RINGBURST_BINARY)};
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, RINGBURST_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string text;
    if (FILE* f = std::fopen(log.c_str(), "r")) {
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
            text.push_back(static_cast<char>(c));
        }
        std::fclose(f);
    }
    std::filesystem::remove(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

} // namespace ringburst_test
