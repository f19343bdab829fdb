#pragma once

// The real game as a child process, for tests that drive it from outside.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ringburst_test {

using nlohmann::json;
using ringburst_support::ChildProcess;

/// The game under `--headless --automation`, one JSON line in, one out.
class Driver {
public:
    explicit Driver(const std::filesystem::path& dataDir)
        : _game({.args = {"--headless", "--automation", "--data-dir", dataDir.string(), "--seed", "7", "--window",
                          "1080x1920"},
                 .pipeInput = true,
                 .pipeOutput = true})
    {
        EXPECT_TRUE(_game.started());
    }

    json Send(const json& request) { return SendRaw(request.dump()); }
    json SendRaw(const std::string& line)
    {
        // A dead child answers nothing: a discarded value, never an exception.
        return json::parse(_game.Exchange(line), nullptr, false);
    }
    /// Sends a command without waiting for its answer.
    void Post(const json& request) { _game.Send(request.dump()); }
    /// Kills the game at once, as a crash or a phone's task killer would.
    void Kill() { _game.Kill(); }
    /// Sends `signal` to the game, standard input left open.
    void Signal(int signal) { _game.Signal(signal); }
    /// Waits at most `seconds` for the game to end on its own, its input left open: its exit
    /// status, or minus SIGKILL when it still ran and was killed.
    int WaitAtMost(int seconds) { return _game.Wait(std::chrono::seconds(seconds)); }
    int Wait() { return _game.Wait(); }

private:
    ChildProcess _game;
};

/// Runs the game with `args` to its end; returns its exit status and what it wrote on standard
/// error. With a `limit`, a game still running after it is killed and its status is minus SIGKILL.
inline std::pair<int, std::string> RunGame(const std::vector<std::string>& args,
                                           std::chrono::milliseconds limit = std::chrono::milliseconds::zero())
{
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("ringburst-run-" + std::to_string(getpid()) + ".log");
    ChildProcess game({.args = args, .errorLog = log});
    EXPECT_TRUE(game.started());
    const int status = limit > std::chrono::milliseconds::zero() ? game.Wait(limit) : game.Wait();
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(log);
    return {status, text};
}

} // namespace ringburst_test
