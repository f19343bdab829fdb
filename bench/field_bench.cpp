// The largest field with the real game: arena 30 (3094 ring places), every upgrade at its top
// level (100 balls, 10 red balls, 3 rockets, 150 diamonds), all launched and flying, rings
// turning at 50 degrees per second. One iteration is one 60 Hz frame of the whole engine: game
// logic, transforms, physics at 50 Hz, contact dispatch, named calls, tweens.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Ball.h"
#include "field/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/MainScene.h"
#include "services/BVBehaviour.h"
#include "ui/FloatingNumbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

void SetLevel(const char* key, int level) { engine::PlayerPrefs::SetInt(std::string(key) + "1", level); }

struct Field {
    platform::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;

    /// `breakers`: every upgrade at its top level, red balls, rockets and diamonds included. Without
    /// them the 100 balls only chip at the blocks, so the field stays whole for a scale curve.
    Field(int rings, bool breakers, bool numbers = false)
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::Random::InitState(99);
        engine::Screen::SetSize(466, 1008);
        SetLevel("AREA-SIZE", rings);
        SetLevel("BALLS-NB", 101);
        SetLevel("BALLSRED-NB", breakers ? 11 : 1);
        SetLevel("ROCKET-NB", breakers ? 4 : 1);
        SetLevel("DIAMOND-NB", breakers ? 151 : 1);
        SetLevel("ROTATION-SPEED", 99);
        SetLevel("BALLS-SPAWN", 82);
        SetLevel("AREA-SPEED", 361);
        SetLevel("BALLS-SPEED", 101);
        SetLevel("BLOCKS-HEALTH", 500);
        // The "+N" numbers over every broken block and collected diamond.
        engine::PlayerPrefs::SetInt("FEEDBACK_NUMBERS1", numbers ? 1 : 0);
        engine = std::make_unique<engine::Engine>(&platform);
        Brevane::MainScene::RegisterResources();
        Brevane::MainScene::Build(engine->scene());
        WarmUp();
    }

    // Plays until every projectile flies and the arena is full grown (4 s at these levels).
    void WarmUp()
    {
        for (int i = 0; i < 60 * 4; ++i) {
            engine->Frame(1.0f / 60.0f);
        }
    }

    // Red balls and rockets break a block at every touch, so the field thins out; a fresh level
    // brings it back to full size.
    void Rebuild()
    {
        if (Brevane::Game* game = Brevane::BVBehaviour::GAME.get()) {
            game->OnButtonStart();
            WarmUp();
        }
    }
    ~Field() { engine.reset(); }
};

// The "+N" numbers on the screen.
std::size_t FloatingNumbersInFlight(engine::Engine& engine)
{
    const engine::GameObject* root = engine.scene().Find("FloatingNumbers");
    const auto* numbers = root != nullptr ? root->GetComponent<Brevane::FloatingNumbers>() : nullptr;
    return numbers != nullptr ? numbers->Active() : 0;
}

// Frames measured in a row after each warm-up: one second of play, so the fixed physics steps
// fall into the measured frames at their real rate (five steps in six frames at 60 Hz).
constexpr int FRAMES_PER_LEVEL = 60;

void Measure(benchmark::State& state, int rings, bool breakers, bool numbers = false)
{
    Field field(rings, breakers, numbers);
    std::vector<double> micros;
    double blocks = 0;
    double inFlight = 0;
    int framesThisLevel = 0;
    for (auto _ : state) {
        if (framesThisLevel == FRAMES_PER_LEVEL) {
            state.PauseTiming();
            field.Rebuild();
            framesThisLevel = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        field.engine->Frame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++framesThisLevel;
        state.PauseTiming();
        blocks += Brevane::BVBehaviour::GAME->GetNbBLocks();
        inFlight += static_cast<double>(FloatingNumbersInFlight(*field.engine));
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) {
        sum += m;
    }
    state.counters["mean_us"] = sum / static_cast<double>(micros.size());
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    const Brevane::Game* game = Brevane::BVBehaviour::GAME.get();
    state.counters["blocks"] = blocks / static_cast<double>(micros.size());
    state.counters["balls"] = game != nullptr ? static_cast<double>(game->GetBalls().size()) : 0;
    state.counters["bodies"] = state.counters["blocks"] + state.counters["balls"];
    state.counters["numbers"] = inFlight / static_cast<double>(micros.size());
}

void BM_LargestField(benchmark::State& state) { Measure(state, 30, true); }
BENCHMARK(BM_LargestField)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same with the "+N" numbers on: the pool is full the whole time on this field.
void BM_LargestFieldNumbers(benchmark::State& state) { Measure(state, 30, true, true); }
BENCHMARK(BM_LargestFieldNumbers)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Scale curve: 1 to 30 rings with the 100 balls, the field kept whole.
void BM_FieldRings(benchmark::State& state) { Measure(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_FieldRings)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
