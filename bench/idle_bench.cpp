// What the desktop window costs while nothing moves, against playing: the game binary in a real
// window under a virtual X server (Xvfb), drawn by the software renderer, on the largest field's
// save; its processor time (user and system, every thread, from /proc/PID/stat) per second of
// wall time, over SECONDS in each of three states: playing the field, the same level paused (the
// P key), and the menu left alone between levels (the same save at its second level, where the
// menu waits for its play button). One iteration is one run of the three.
#include "LargestFieldSaveWriter.h"
#include "TempFolder.h"
#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ringburst_bench::TempFolder;
using ringburst_support::ChildProcess;
using ringburst_support::VirtualDisplay;

constexpr auto SETTLE = std::chrono::seconds(3);
constexpr auto SECONDS = std::chrono::seconds(6);

/// Processor seconds the process has used so far; negative when it cannot be read.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return -1;
    }
    // After the name: state, then fields 4 to 13; utime and stime are the 14th and 15th.
    std::istringstream fields(text.substr(end + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) {
        fields >> skip;
    }
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return fields ? static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK)) : -1;
}

/// Processor seconds per second of the process over SECONDS.
double CpuShare(pid_t pid)
{
    const double before = CpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(SECONDS);
    const double after = CpuSeconds(pid);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return before < 0 || after < 0 ? -1 : (after - before) / wall.count();
}

struct Shares {
    double playing = 0;
    double paused = 0;
    double menu = 0;
};

/// One windowed run on a save with `extra` levels: its processor share once settled, then (with
/// `pause`) once P paused it. The error, or empty.
std::string Measure(const VirtualDisplay& display, const std::vector<std::pair<std::string, int>>& extra, bool pause,
                    double& settled, double& paused)
{
    TempFolder folder;
    if (folder.path().empty()) {
        return "cannot create a temporary folder";
    }
    if (const std::string error = ringburst_bench::WriteLargestFieldSave(folder.path(), extra); !error.empty()) {
        return error;
    }
    const std::vector<std::string> env = {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
    ChildProcess game({.args = {"--data-dir", folder.path().string(), "--seed", "99", "--window", "466x1008",
                                "--renderer", "software"},
                       .env = env});
    if (!game.started()) {
        return "the game did not start";
    }
    std::this_thread::sleep_for(SETTLE);
    settled = CpuShare(game.pid());
    if (pause) {
        ChildProcess key(
            {.args = {"search", "--sync", "--name", "^ringburst$", "windowfocus", "--sync", "%1", "key", "p"},
             .program = "xdotool",
             .env = env});
        if (key.Wait() != 0) {
            return "the P key could not be sent";
        }
        std::this_thread::sleep_for(SETTLE);
        paused = CpuShare(game.pid());
    }
    game.Signal(SIGTERM);
    if (game.Wait() != 0) {
        return "the windowed game failed";
    }
    return settled > 0 && (!pause || paused >= 0) ? "" : "the game's processor time could not be read";
}

void BM_WindowWhileNothingMoves(benchmark::State& state)
{
    const VirtualDisplay display(200 + getpid() % 50, 600, 1100);
    if (!display.up()) {
        state.SkipWithError("no virtual X server (Xvfb) could be started");
        return;
    }
    Shares sum;
    int runs = 0;
    for (auto _ : state) {
        Shares run;
        double unused = 0;
        std::string error = Measure(display, {}, true, run.playing, run.paused);
        if (error.empty()) {
            error = Measure(display, {{"LEVEL1", 2}}, false, run.menu, unused);
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        sum.playing += run.playing;
        sum.paused += run.paused;
        sum.menu += run.menu;
        ++runs;
    }
    // Processor seconds per second of wall time, and the idle states as a share of playing.
    state.counters["playing_cpu_pct"] = 100 * sum.playing / runs;
    state.counters["paused_cpu_pct"] = 100 * sum.paused / runs;
    state.counters["menu_cpu_pct"] = 100 * sum.menu / runs;
    state.counters["paused_of_playing_pct"] = 100 * sum.paused / sum.playing;
    state.counters["menu_of_playing_pct"] = 100 * sum.menu / sum.playing;
}
BENCHMARK(BM_WindowWhileNothingMoves)->Iterations(2)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
