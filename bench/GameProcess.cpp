/*
 * Runs the game as a child process and, in piped mode, trades single lines with it. The
 * constructor spawns the child and wraps this side's pipe ends in streams; Exchange then writes a
 * line and blocks until the answer line arrives. A positive _pid means a child still to be reaped,
 * by Wait or else by the destructor. Memory has to be read before Wait, which gives the pid up.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace ringburst_bench {

GameProcess::GameProcess(const std::vector<std::string>& args, Input input, const std::filesystem::path& log)
{
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if (input == Input::Piped) {
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return;
        }
        // A game that died mid-exchange must read as an empty answer, not end this program.
        std::signal(SIGPIPE, SIG_IGN);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input == Input::Piped) {
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // The child must not keep a write end of its own input, or it would never see the end of
        // it.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    const std::string errors = log.empty() ? "/dev/null" : log.string();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // These pointers borrow from args, which outlives the spawn; the list must end with a null.
    std::vector<char*> argv{const_cast<char*>(RINGBURST_BINARY)};
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RINGBURST_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        _pid = pid;
    }
    if (input == Input::Piped) {
        // With the child's ends closed here, its death shows up as end of file in Exchange.
        close(toChild[0]);
        close(fromChild[1]);
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
    }
}

GameProcess::~GameProcess()
{
    if (_in != nullptr) {
        std::fclose(_in);
    }
    if (_out != nullptr) {
        std::fclose(_out);
    }
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
}

std::string GameProcess::Exchange(const std::string& line)
{
    if (_in == nullptr || _out == nullptr) {
        return {};
    }
    // Without the flush the line could stay in the buffer while both sides wait.
    if (std::fputs((line + "\n").c_str(), _in) < 0 || std::fflush(_in) != 0) {
        return {};
    }
    std::string answer;
    for (int c = std::fgetc(_out); c != EOF && c != '\n'; c = std::fgetc(_out)) {
        answer.push_back(static_cast<char>(c));
    }
    return answer;
}

long GameProcess::PeakResidentKb() const
{
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            // Skips the six characters of the label; strtol passes over the blanks and stops at
            // the unit, so "VmHWM:  51200 kB" gives 51200.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

int GameProcess::Wait()
{
    if (_in != nullptr) {
        std::fclose(_in);
        _in = nullptr;
    }
    if (_pid <= 0) {
        return -1;
    }
    int status = 0;
    const pid_t reaped = waitpid(_pid, &status, 0);
    // Once reaped, the pid may be reused, so the destructor must not signal it.
    _pid = -1;
    return reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace ringburst_bench
