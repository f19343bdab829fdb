// The game binary in a real window under a virtual X server (Xvfb), playing the largest field's
// save for 400 frames at the 60 fps cap, with each renderer the command line offers: the run's
// peak resident memory (as the system accounts it at exit), where the resident memory sits when
// it is largest (sampled from /proc/PID/smaps every 100 ms), and the work of its frames (events,
// game, drawing and presenting, not the wait for the cap) as the game reports it with
// `--frame-stats`, and the processor time of the whole run. One iteration is one run; the figures
// are the worst run's peak and the mean of the runs' other figures.
#include "LargestFieldSaveWriter.h"
#include "TempFolder.h"
#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ringburst_bench::TempFolder;
using ringburst_support::ChildProcess;
using ringburst_support::VirtualDisplay;

constexpr int FRAMES = 400;
constexpr auto SAMPLE_EVERY = std::chrono::milliseconds(100);

/// Resident kilobytes of a process by what holds them.
struct Residency {
    /// The GL driver's code and data: its shader compiler (LLVM), the DRI driver, the GL loaders.
    long glDriverKb = 0;
    /// The heap and anonymous memory: ours and every library's allocations, threads' stacks.
    long heapKb = 0;
    /// Memory shared with the X server: the window's pixels when SDL's software renderer draws.
    long sharedWithServerKb = 0;
    /// Every other mapped file: the game, SDL and the system's libraries.
    long otherCodeKb = 0;

    [[nodiscard]] long total() const { return glDriverKb + heapKb + sharedWithServerKb + otherCodeKb; }
};

bool IsGlDriver(const std::string& file)
{
    for (const char* part : {"libLLVM", "/dri/", "gallium", "libGL", "libEGL", "libglapi", "libgbm", "libdrm"}) {
        if (file.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The process's resident memory now; all zero once it has exited.
Residency ReadResidency(pid_t pid)
{
    Residency residency;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string file;
    for (std::string line; std::getline(smaps, line);) {
        if (line.starts_with("Rss:")) {
            const long kb = std::strtol(line.c_str() + 4, nullptr, 10);
            if (file.empty() || file.starts_with("[heap]") || file.starts_with("[stack") || file.starts_with("[anon")) {
                residency.heapKb += kb;
            } else if (file.starts_with("/SYSV")) {
                residency.sharedWithServerKb += kb;
            } else if (IsGlDriver(file)) {
                residency.glDriverKb += kb;
            } else {
                residency.otherCodeKb += kb;
            }
            continue;
        }
        // A mapping's first line: address range, permissions, offset, device, inode, file.
        unsigned long long begin = 0;
        unsigned long long end = 0;
        int nameAt = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %n", &begin, &end, &nameAt) == 2 && nameAt > 0) {
            file = line.substr(static_cast<std::size_t>(nameAt));
        }
    }
    return residency;
}

struct Run {
    long peakKb = 0;
    double cpuSeconds = 0;
    Residency largest;
    std::string renderer;
    std::string glDriver;
    long long frames = 0;
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double overBudgetPercent = 0;
};

/// Reads the line `--frame-stats` prints; false when it is not that line.
bool ParseFrameStats(const std::string& line, Run& run)
{
    const std::string rendererTag = "ringburst: renderer ";
    const std::string driverTag = ", GL driver \"";
    const std::string framesTag = "\", frames ";
    const std::size_t driverAt = line.find(driverTag);
    const std::size_t framesAt = line.rfind(framesTag);
    if (!line.starts_with(rendererTag) || driverAt == std::string::npos || framesAt == std::string::npos ||
        framesAt < driverAt) {
        return false;
    }
    run.renderer = line.substr(rendererTag.size(), driverAt - rendererTag.size());
    run.glDriver = line.substr(driverAt + driverTag.size(), framesAt - driverAt - driverTag.size());
    return std::sscanf(line.c_str() + framesAt + framesTag.size(),
                       "%lld, work mean %lf ms, p99 %lf ms, max %lf ms, %lf%%", &run.frames, &run.meanMs, &run.p99Ms,
                       &run.maxMs, &run.overBudgetPercent) == 5;
}

/// One windowed run on a copy of the save; the error, or empty when `run` holds the figures.
std::string PlayInWindow(const VirtualDisplay& display, const fs::path& save, const std::string& renderer, Run& run)
{
    TempFolder folder;
    std::error_code error;
    fs::copy(save, folder.path(), fs::copy_options::recursive, error);
    if (folder.path().empty() || error) {
        return "cannot copy the save";
    }
    ChildProcess game({.args = {"--data-dir", folder.path().string(), "--seed", "99", "--window", "466x1008",
                                "--frames", std::to_string(FRAMES), "--renderer", renderer, "--frame-stats"},
                       .pipeOutput = true,
                       .env = {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"}});
    if (!game.started()) {
        return "the game did not start";
    }
    // A process that has exited (a zombie until collected) maps nothing.
    for (Residency now = ReadResidency(game.pid()); now.total() > 0; now = ReadResidency(game.pid())) {
        if (now.total() > run.largest.total()) {
            run.largest = now;
        }
        std::this_thread::sleep_for(SAMPLE_EVERY);
    }
    bool parsed = false;
    for (std::optional<std::string> line = game.ReadLine(); line; line = game.ReadLine()) {
        parsed = parsed || ParseFrameStats(*line, run);
    }
    if (game.Wait() != 0) {
        return "the windowed game failed";
    }
    run.peakKb = game.exitPeakResidentKb();
    run.cpuSeconds = game.exitCpuSeconds();
    if (!parsed || run.frames != FRAMES) {
        return "the game did not report its frames";
    }
    return run.peakKb > 0 ? "" : "the game's peak memory could not be read";
}

double Mb(long kb) { return static_cast<double>(kb) * 1024 / 1e6; }

void BM_WindowLargestField(benchmark::State& state, const std::string& renderer)
{
    if (const char* forced = std::getenv("SDL_RENDER_DRIVER"); forced != nullptr && *forced != '\0') {
        state.SkipWithError("SDL_RENDER_DRIVER is set: it would pick the renderer of every run");
        return;
    }
    const VirtualDisplay display(150 + getpid() % 50, 600, 1100);
    if (!display.up()) {
        state.SkipWithError("no virtual X server (Xvfb) could be started");
        return;
    }
    TempFolder save;
    if (const std::string error = save.path().empty() ? "cannot create a temporary folder"
                                                      : ringburst_bench::WriteLargestFieldSave(save.path());
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Run worst;
    double meanMs = 0;
    double p99Ms = 0;
    double overPercent = 0;
    double cpuSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        Run run;
        if (const std::string error = PlayInWindow(display, save.path(), renderer, run); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (run.peakKb >= worst.peakKb) {
            worst = run;
        }
        meanMs += run.meanMs;
        p99Ms += run.p99Ms;
        overPercent += run.overBudgetPercent;
        cpuSeconds += run.cpuSeconds;
        ++runs;
    }
    state.SetLabel(worst.renderer + (worst.glDriver.empty() ? "" : ", GL driver " + worst.glDriver));
    state.counters["peak_MB"] = Mb(worst.peakKb);
    state.counters["frame_mean_ms"] = meanMs / runs;
    state.counters["frame_p99_ms"] = p99Ms / runs;
    state.counters["over_16.7ms_pct"] = overPercent / runs;
    // Processor time is less swayed than frame times by what else the machine runs: the whole
    // run's, start-up included, every thread of the game (a GL driver's own included).
    state.counters["cpu_s"] = cpuSeconds / runs;
    // Where the worst run's resident memory sat when it was largest.
    state.counters["gl_driver_MB"] = Mb(worst.largest.glDriverKb);
    state.counters["heap_MB"] = Mb(worst.largest.heapKb);
    state.counters["x_shared_MB"] = Mb(worst.largest.sharedWithServerKb);
    state.counters["other_code_MB"] = Mb(worst.largest.otherCodeKb);
}
BENCHMARK_CAPTURE(BM_WindowLargestField, gl, std::string("gl"))->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowLargestField, software, std::string("software"))->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowLargestField, auto, std::string("auto")) -> Iterations(3) -> Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
