// Peak resident memory of the game binary holding the largest field, measured on the process
// itself: `ringburst --headless --automation` on a fresh data folder is given the upgrade levels of
// the largest field (arena 30, every upgrade at its top level, the consent already answered),
// starts a new app run on that save, plays 4 s of game time (every projectile launched, the arena
// full grown) and draws one frame offscreen with the software renderer; then its high-water mark
// of resident memory (VmHWM) is read before it quits. One iteration is one such run.
#include "LargestFieldSave.h"
#include "TempFolder.h"
#include "support/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using ringburst_bench::LARGEST_FIELD;
using ringburst_bench::TempFolder;
using ringburst_support::ChildProcess;

constexpr int WARM_UP_FRAMES = 60 * 4;
// The game's status while a level is played.
constexpr int PLAYING = 2;

struct Field {
    long peakKb = 0;
    int blocks = 0;
    int blocksAtStart = 0;
    int balls = 0;
};

// One run; the error, or empty when `field` holds the figures.
std::string PlayLargestField(Field& field)
{
    TempFolder folder;
    if (folder.path().empty()) {
        return "cannot create a temporary folder";
    }
    ChildProcess game({.args = {"--headless", "--automation", "--data-dir", folder.path().string(), "--seed", "99"},
                       .pipeInput = true,
                       .pipeOutput = true});
    const auto send = [&](const json& request) { return json::parse(game.Exchange(request.dump()), nullptr, false); };
    const auto ok = [&](const json& request) {
        const json answer = send(request);
        return answer.is_object() && answer.value("ok", false);
    };
    for (const auto& [key, level] : LARGEST_FIELD) {
        if (!ok({{"cmd", "setpref"}, {"key", key}, {"int", level}})) {
            return "the game refused the level of " + key;
        }
    }
    if (!ok({{"cmd", "restart"}}) || !ok({{"cmd", "frames"}, {"n", WARM_UP_FRAMES}})) {
        return "the game did not play the field";
    }
    const json state = send({{"cmd", "state"}});
    const json balls = send({{"cmd", "objects"}, {"component", "Ball"}});
    if (!state.is_object() || state.value("status", 0) != PLAYING || !balls.is_object()) {
        return "the field is not being played";
    }
    if (!ok({{"cmd", "screenshot"}, {"path", (folder.path() / "field.png").string()}})) {
        return "the field could not be drawn";
    }
    field.peakKb = game.PeakResidentKb();
    field.blocks = state.value("blocks", 0);
    field.blocksAtStart = state.value("nbBlocksStart", 0);
    field.balls = balls.value("count", 0);
    if (!ok({{"cmd", "quit"}}) || game.Wait() != 0) {
        return "the game did not quit cleanly";
    }
    return field.peakKb > 0 ? "" : "the game's peak memory could not be read";
}

void BM_PeakMemoryLargestField(benchmark::State& state)
{
    Field peak;
    for (auto _ : state) {
        Field field;
        const std::string error = PlayLargestField(field);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (field.peakKb >= peak.peakKb) {
            peak = field;
        }
    }
    // Decimal megabytes of the highest of the runs.
    state.counters["peak_MB"] = static_cast<double>(peak.peakKb) * 1024 / 1e6;
    state.counters["blocks"] = peak.blocks;
    state.counters["blocks_at_start"] = peak.blocksAtStart;
    state.counters["balls"] = peak.balls;
}
BENCHMARK(BM_PeakMemoryLargestField)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
