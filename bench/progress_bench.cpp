// Costs of what the HUD and the shop rows poll several times a second.
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using Brevane::DataManager;
using Brevane::Utils;

void UseFreshStore()
{
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    DataManager::AddCoins(123456789);
}

// Short notation with the formatters kept from call to call.
void BM_DisplayNumber(benchmark::State& state)
{
    Utils::SetLocale("en_US");
    std::uint64_t n = 999999;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::DisplayNumber(n, "C"));
        n += 7919;
    }
}
BENCHMARK(BM_DisplayNumber);

// The same with every formatter built anew, which is what the cache saves.
void BM_DisplayNumberBuildingTheFormatter(benchmark::State& state)
{
    std::uint64_t n = 999999;
    for (auto _ : state) {
        Utils::SetLocale("en_US");
        benchmark::DoNotOptimize(Utils::DisplayNumber(n, "C"));
        n += 7919;
    }
}
BENCHMARK(BM_DisplayNumberBuildingTheFormatter);

// One HUD poll of the balance: a store read and a parse.
void BM_GetCoins(benchmark::State& state)
{
    engine::Engine engine;
    UseFreshStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataManager::GetCoins());
    }
}
BENCHMARK(BM_GetCoins);

// One shop refresh of an upgrade row: price, value and its display.
void BM_ShopRowRefresh(benchmark::State& state)
{
    engine::Engine engine;
    UseFreshStore();
    Utils::SetLocale("en_US");
    const Brevane::ShopDB& row = DataManager::iBlocksHealth();
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.GetCoins() <= DataManager::GetCoins());
        benchmark::DoNotOptimize(row.GetValueDisplay());
        benchmark::DoNotOptimize(Utils::DisplayNumber(row.GetCoins(), "N"));
    }
}
BENCHMARK(BM_ShopRowRefresh);

} // namespace

BENCHMARK_MAIN();
