// The preference store on a real file: a read served from memory, and a frame that writes three
// keys then commits its transaction.
#include "TempFolder.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// An SQLite store with as many keys as the game keeps, in a fresh temporary folder removed
// afterwards.
class StoreOnFile {
public:
    StoreOnFile()
    {
        engine::PlayerPrefs::OpenFile(_folder.path() / "prefs.db");
        for (int i = 0; i < 40; ++i) {
            engine::PlayerPrefs::SetInt("UPGRADE-" + std::to_string(i) + "1", i);
        }
        engine::PlayerPrefs::SetString("COINS1", "18446744073709551615");
        engine::PlayerPrefs::SetString("COINSTOTAL1", "1000000");
        engine::PlayerPrefs::SetInt("LEVEL1", 1);
        engine::PlayerPrefs::Save();
    }
    ~StoreOnFile() { engine::PlayerPrefs::Use(nullptr); }
    StoreOnFile(const StoreOnFile&) = delete;
    StoreOnFile& operator=(const StoreOnFile&) = delete;

    [[nodiscard]] bool ok() const { return !_folder.path().empty(); }

private:
    ringburst_bench::TempFolder _folder;
};

void BM_GetStringOfPresentKey(benchmark::State& state)
{
    StoreOnFile store;
    if (!store.ok()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::string key = "COINS1";
    for (auto _ : state) {
        std::string value = engine::PlayerPrefs::GetString(key);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_GetStringOfPresentKey);

// Times every frame on its own so that the median is a frame's, not a mean over many.
void BM_FrameWritingThreeKeysThenCommit(benchmark::State& state)
{
    StoreOnFile store;
    if (!store.ok()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    std::vector<double> frames;
    frames.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++frame;
        engine::PlayerPrefs::SetString("COINS1", std::to_string(1000 + frame));
        engine::PlayerPrefs::SetString("COINSTOTAL1", std::to_string(5000 + frame));
        engine::PlayerPrefs::SetInt("LEVEL1", frame);
        engine::PlayerPrefs::CommitFrame();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[frames.size() * 99 / 100];
        state.counters["max_us"] = frames.back();
    }
}
BENCHMARK(BM_FrameWritingThreeKeysThenCommit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
