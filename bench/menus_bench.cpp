// Costs of the shop and the HUD in the real main scene, menu shown: one refresh of every row and
// of the HUD (each row refreshes every 0.2 s, the HUD every 0.1 s), and a whole frame.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "progress/Utils.h"
#include "scene/MainScene.h"
#include "ui/CanvasMain.h"
#include "ui/CanvasMenu.h"
#include "ui/ShopItem.h"
#include "ui/ShopItemReset.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Brevane;

constexpr float FRAME = 1.0f / 60.0f;

// A save past the first level (so the menu waits) with coins to spend, on a phone-sized screen.
std::unique_ptr<engine::Engine> MenuScene()
{
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    engine::PlayerPrefs::SetInt("LEVEL1", 12);
    engine::PlayerPrefs::SetString("COINS1", "123456789");
    engine::Screen::SetSize(466, 1008);
    Utils::SetLocale("en_US");
    auto e = std::make_unique<engine::Engine>();
    MainScene::RegisterResources();
    MainScene::Build(e->scene());
    e->Frames(30, FRAME);
    return e;
}

void BM_ShopAndHudRefresh(benchmark::State& state)
{
    auto e = MenuScene();
    engine::GameObject& menu = *e->scene().Find("CanvasMenu");
    const auto rows = menu.GetComponentsInChildren<ShopItem>();
    const auto resets = menu.GetComponentsInChildren<ShopItemReset>();
    CanvasMain& hud = *e->scene().Find("CanvasMain")->GetComponent<CanvasMain>();
    for (auto _ : state) {
        for (ShopItem* row : rows) {
            row->UpdateIHM();
        }
        for (ShopItemReset* row : resets) {
            row->UpdateIHM();
        }
        hud.UpdateIHM();
    }
    state.counters["rows"] = static_cast<double>(rows.size() + resets.size());
}
BENCHMARK(BM_ShopAndHudRefresh)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state)
{
    auto e = MenuScene();
    for (auto _ : state) {
        e->Frame(FRAME);
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
