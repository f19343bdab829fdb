// Start-up of the game binary to its first drawn frame, measured from outside the game: each
// iteration spawns `ringburst --frames 1` (a window; SDL's offscreen video driver where there is no
// display) and times it from the spawn to its exit. The figure thus also holds what follows that
// frame: the frame cap's wait (at most 1/60 s) and the shutdown (save, window, the analytics
// session report to the configured address). First run: an empty data folder every time, so the
// save is created and migrated; with a save: the same folder, written by an untimed run before.
#include "TempFolder.h"
#include "support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ringburst_bench::TempFolder;
using ringburst_support::ChildProcess;

// "[SDL] window 466 x 1008 pixels, video driver offscreen, renderer opengl" becomes
// "offscreen/opengl"; empty when the log has no such line.
std::string DriverOf(const std::filesystem::path& log)
{
    std::ifstream in(log);
    const std::string driver = "video driver ";
    const std::string renderer = ", renderer ";
    for (std::string line; std::getline(in, line);) {
        const std::size_t d = line.find(driver);
        const std::size_t r = line.find(renderer);
        if (d != std::string::npos && r != std::string::npos && r > d) {
            return line.substr(d + driver.size(), r - d - driver.size()) + "/" + line.substr(r + renderer.size());
        }
    }
    return {};
}

// What went wrong, as the last line the game wrote on its standard error says.
std::string FailureOf(const std::filesystem::path& log)
{
    std::ifstream in(log);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            last = line;
        }
    }
    return "the game did not exit cleanly: " + last;
}

int RunOneFrame(const std::filesystem::path& dataDir, const std::filesystem::path& log)
{
    ChildProcess game({.args = {"--frames", "1", "--data-dir", dataDir.string(), "--seed", "1"}, .errorLog = log});
    return game.Wait();
}

void MeasureStartup(benchmark::State& state, bool firstRun)
{
    // No sound device is opened unless the caller names a driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path log = folder.path() / "game.log";
    const std::filesystem::path save = folder.path() / "save";
    if (!firstRun && RunOneFrame(save, log) != 0) {
        state.SkipWithError(FailureOf(log).c_str());
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        std::filesystem::path dataDir = save;
        if (firstRun) {
            dataDir = folder.path() / ("run-" + std::to_string(millis.size()));
        }
        const auto start = std::chrono::steady_clock::now();
        const int status = RunOneFrame(dataDir, log);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            state.SkipWithError(FailureOf(log).c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
        millis.push_back(elapsed.count() * 1000);
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["max_ms"] = millis.back();
    }
    state.SetLabel(DriverOf(log));
}

void BM_StartupToFirstFrame_FirstRun(benchmark::State& state) { MeasureStartup(state, true); }
void BM_StartupToFirstFrame_WithSave(benchmark::State& state) { MeasureStartup(state, false); }
BENCHMARK(BM_StartupToFirstFrame_FirstRun)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame_WithSave)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
