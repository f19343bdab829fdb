// The largest field with the real game: arena 30 (3094 ring places), every row of the shop and
// both resets at their top level (100 balls, 10 red balls, 3 rockets, 150 diamonds, the ball
// power, the diamond value and both finger rows included), all launched and flying, rings turning
// at 50 degrees per second. One iteration is one 60 Hz frame of the whole engine: game logic,
// transforms, physics at 50 Hz, contact dispatch, named calls, tweens.
//
// At the top levels every hit breaks a block, so a level empties within seconds. The field is
// measured three ways: full, with blocks that do not break (every hit still pays, flashes and
// fades, but no block's health runs out, so every place stays held and nothing is created while
// it is measured); kept full by refilling (every place that lost its block gets a new one between
// frames, untimed, and the timed frame starts and registers the new blocks); and over a whole
// real level, from its first frame to its win. Beside it, the floor loop (bench/FloorLoop.h)
// over the same number of blocks and balls, in the same run.
#include "FloorLoop.h"
#include "RingPlaces.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Ball.h"
#include "field/Block.h"
#include "field/Diamond.h"
#include "field/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "scene/MainScene.h"
#include "services/hub/BVBehaviour.h"
#include "ui/FloatingNumbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Brevane::DataManager;
using Brevane::Game;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LARGEST = 30;
// Projectiles at the top levels: 100 balls, and 13 that pass through blocks (10 red balls,
// 3 rockets).
constexpr int TOP_BALLS = 100;
constexpr int TOP_PASS_THROUGH = 13;

double MicrosSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

Game& TheGame() { return *Brevane::BVBehaviour::GAME; }

struct Field {
    platform::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;

    /// A game whose every row is at its top level and whose arena holds `rings` rings; with
    /// `numbers`, the "+N" of every broken block and collected diamond rise over the field.
    explicit Field(int rings, bool numbers = false)
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::Random::InitState(99);
        engine::Screen::SetSize(466, 1008);
        engine = std::make_unique<engine::Engine>(&platform);
        Brevane::MainScene::RegisterResources();
        for (const Brevane::ShopDB* row : DataManager::ShopRows()) {
            while (row->InscreaseLevel()) {
            }
        }
        while (DataManager::irBlocksShape().InscreaseLevel()) {
        }
        DataManager::SetInt("AREA-SIZE", rings);
        if (numbers != Brevane::Comfort::GetFeedbackNumbers()) {
            Brevane::Comfort::ToggleFeedbackNumbers();
        }
        Brevane::MainScene::Build(engine->scene());
    }
    ~Field() { engine.reset(); }

    void Frame() { engine->Frame(FRAME); }
};

// Frames played before measuring a full field: every projectile flies and the arena is full grown
// (4 s at these levels).
constexpr int WARM_UP_FRAMES = 60 * 4;
// A whole level is cut short after this many frames.
constexpr int MAX_LEVEL_FRAMES = 60 * 600;

/// The ring places of the field's level, and a new block for each place whose block went. Every
/// ring turns in one piece, so a place is found from any item on its ring.
class Places {
public:
    explicit Places(const Game& game)
    {
        const Brevane::Level& level = game.level();
        float radius = level.radiusStart;
        for (int line = 0; static_cast<float>(line) < level.radiusNb; ++line) {
            const int count = ringburst_bench::PlacesOnRing(radius, level.degreeStep);
            _rings.push_back({radius, count, 360.0f / static_cast<float>(count), 0, false, {}});
            radius += level.radiusStep;
        }
    }

    [[nodiscard]] int total() const
    {
        int n = 0;
        for (const Ring& r : _rings) {
            n += r.count;
        }
        return n;
    }

    /// Places held by a block (a broken one holds its place until it goes, 0.2 s later) or by a
    /// diamond.
    int Held(Game& game)
    {
        for (Ring& r : _rings) {
            r.held.assign(static_cast<std::size_t>(r.count), false);
            r.phaseKnown = false;
        }
        int held = 0;
        auto hold = [&](const Brevane::Item& item) {
            if (item.numLine() < 0 || item.numLine() >= static_cast<int>(_rings.size())) {
                return;
            }
            Ring& r = _rings[static_cast<std::size_t>(item.numLine())];
            const float steps = item.degree() / r.step;
            // The ring's turn, within half a place either way, read off its first item.
            if (!r.phaseKnown) {
                r.phase = steps - std::round(steps);
                r.phaseKnown = true;
            }
            const long index = std::lround(steps - r.phase);
            const auto i = static_cast<std::size_t>(((index % r.count) + r.count) % r.count);
            if (!r.held[i]) {
                r.held[i] = true;
                ++held;
            }
        };
        for (const Brevane::Block* b : game.GetBlocks()) {
            hold(*b);
        }
        for (const Brevane::Diamond* d : game.GetDiamonds()) {
            hold(*d);
        }
        return held;
    }

    /// Lays a block on every place not held and returns how many; red balls and rockets cross
    /// the new blocks, as those of the level's start. The next frame, which is
    /// timed, starts them and registers them with the physics world, as it does for whatever a
    /// frame creates.
    int Refill(Game& game)
    {
        int added = 0;
        (void)Held(game);
        for (std::size_t line = 0; line < _rings.size(); ++line) {
            const Ring& r = _rings[line];
            for (int i = 0; i < r.count; ++i) {
                if (!r.held[static_cast<std::size_t>(i)]) {
                    const float degree = (static_cast<float>(i) + r.phase) * r.step;
                    game.AddBlock(r.radius, degree < 0 ? degree + 360.0f : degree, static_cast<int>(line));
                    ++added;
                }
            }
        }
        return added;
    }

private:
    struct Ring {
        float radius;
        int count;
        float step;
        // Where the ring has turned to, in places (-0.5 to 0.5).
        float phase;
        bool phaseKnown;
        std::vector<bool> held;
    };
    std::vector<Ring> _rings;
};

struct FrameTimes {
    std::vector<double> micros;
    double blocks = 0;
    double held = 0;
    // Blocks laid on emptied places before each measured frame, and broken blocks holding a place.
    double laid = 0;
    double broken = 0;
    // "+N" numbers rising over the field.
    double numbers = 0;

    /// Plays one frame, timed.
    void Frame(Field& field)
    {
        const auto start = std::chrono::steady_clock::now();
        field.Frame();
        micros.push_back(MicrosSince(start));
    }

    /// Counts the field as the next frame finds it.
    void Count(Places& places)
    {
        held += static_cast<double>(places.Held(TheGame())) / places.total();
        blocks += TheGame().GetNbBLocks();
        numbers += static_cast<double>(NumbersInFlight());
    }

    // The "+N" numbers on the screen.
    static std::size_t NumbersInFlight()
    {
        const engine::GameObject* root = engine::Engine::Current().scene().Find("FloatingNumbers");
        const auto* pool = root != nullptr ? root->GetComponent<Brevane::FloatingNumbers>() : nullptr;
        return pool != nullptr ? pool->Active() : 0;
    }

    void Report(benchmark::State& state) const
    {
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double m : sorted) {
            sum += m;
        }
        const auto n = static_cast<double>(sorted.size());
        state.counters["mean_us"] = sum / n;
        state.counters["p99_us"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["frames"] = n;
        state.counters["blocks"] = blocks / n;
        state.counters["places_held"] = held / n;
        state.counters["laid_per_frame"] = laid / n;
        state.counters["broken_blocks"] = broken / n;
        state.counters["numbers"] = numbers / n;
        state.counters["balls"] = static_cast<double>(TheGame().GetBalls().size());
        state.counters["bodies"] = state.counters["blocks"] + state.counters["balls"];
    }
};

double g_floorFrameUs = 0;

// The floor loop over the largest field's bodies.
void BM_FloorFrame_LargestField(benchmark::State& state)
{
    ringburst_bench::FloorLoop floor(LARGEST, TOP_BALLS, TOP_PASS_THROUGH, 50.0f, 60.0f, FRAME);
    for (int i = 0; i < 60; ++i) {
        floor.Frame(FRAME);
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.Frame(FRAME);
        total += MicrosSince(start);
    }
    g_floorFrameUs = total / static_cast<double>(state.iterations());
    state.counters["frame_us"] = g_floorFrameUs;
    state.counters["blocks"] = static_cast<double>(floor.blocks());
    state.counters["balls"] = static_cast<double>(floor.balls());
    state.counters["hits_per_frame"] = static_cast<double>(floor.hits) / static_cast<double>(60 + state.iterations());
    state.counters["touches_per_frame"] =
        static_cast<double>(floor.touches) / static_cast<double>(60 + state.iterations());
}
BENCHMARK(BM_FloorFrame_LargestField)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Health that no hit of the top levels uses up: a red ball's or a rocket's pass-through damage
// times the largest shape multiplier is far below it, and so is a ball's power.
constexpr std::uint64_t UNBREAKABLE = std::numeric_limits<std::uint64_t>::max() / 2;

/// Broken blocks on the field (a broken block holds its place until it goes, 0.2 s later); with
/// `harden`, every other block is given a health no hit uses up.
int Broken(Game& game, bool harden)
{
    int broken = 0;
    for (Brevane::Block* b : game.GetBlocks()) {
        if (b->health() == 0) {
            ++broken;
        } else if (harden) {
            b->SetHealth(UNBREAKABLE);
        }
    }
    return broken;
}

enum class Full { BlocksDoNotBreak, Refilled };

// Every place held: by blocks that do not break, or by refilling the emptied places before each
// frame. Places a diamond held are refilled in both (a ball collects the diamond).
void MeasureFull(benchmark::State& state, int rings, Full full, bool numbers = false)
{
    Field field(rings, numbers);
    // The first frame lays the level out; the field is kept full from then on, as it is measured.
    field.Frame();
    Places places(TheGame());
    auto between = [&](FrameTimes* times) {
        // Counted before the refill: a block laid now has no health until the next frame starts
        // it, and is made unbreakable before the frame after.
        const int broken = Broken(TheGame(), full == Full::BlocksDoNotBreak);
        const int laid = places.Refill(TheGame());
        if (times != nullptr) {
            times->laid += laid;
            times->broken += broken;
        }
    };
    for (int i = 1; i < WARM_UP_FRAMES; ++i) {
        between(nullptr);
        field.Frame();
    }
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        between(&times);
        times.Count(places);
        state.ResumeTiming();
        times.Frame(field);
    }
    times.Report(state);
    state.counters["places"] = places.total();
}

double g_fullFrameUs = 0;

void BM_LargestField(benchmark::State& state)
{
    MeasureFull(state, LARGEST, Full::BlocksDoNotBreak);
    g_fullFrameUs = state.counters["mean_us"];
    if (g_floorFrameUs > 0) {
        state.counters["over_floor"] = state.counters["mean_us"] / g_floorFrameUs;
    }
}
BENCHMARK(BM_LargestField)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same with the "+N" numbers on: every hit shows its pay, so the numbers' pool is taken
// again and again every frame; `over_without` is the ratio to the run just before.
void BM_LargestFieldNumbers(benchmark::State& state)
{
    MeasureFull(state, LARGEST, Full::BlocksDoNotBreak, true);
    if (g_fullFrameUs > 0) {
        state.counters["over_without"] = state.counters["mean_us"] / g_fullFrameUs;
    }
}
BENCHMARK(BM_LargestFieldNumbers)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The largest field kept full by refilling: the timed frames also start and register the blocks
// laid between them, as many as the last frame broke.
double g_refilledFrameUs = 0;

void BM_LargestFieldRefilled(benchmark::State& state)
{
    MeasureFull(state, LARGEST, Full::Refilled);
    g_refilledFrameUs = state.counters["mean_us"];
    if (g_floorFrameUs > 0) {
        state.counters["over_floor"] = state.counters["mean_us"] / g_floorFrameUs;
    }
}
BENCHMARK(BM_LargestFieldRefilled)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same with the "+N" numbers on: blocks break every frame, so the numbers' pool is full the
// whole time (the `numbers` counter); `over_without` is the ratio to the run just before.
void BM_LargestFieldRefilledNumbers(benchmark::State& state)
{
    MeasureFull(state, LARGEST, Full::Refilled, true);
    if (g_refilledFrameUs > 0) {
        state.counters["over_without"] = state.counters["mean_us"] / g_refilledFrameUs;
    }
}
BENCHMARK(BM_LargestFieldRefilledNumbers)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A whole real level of the largest field, from its first frame (which lays it out and asks for
// the start) until it is won.
void BM_LargestFieldWholeLevel(benchmark::State& state)
{
    Field field(LARGEST);
    FrameTimes times;
    bool played = false;
    // One iteration is the whole level; its frames are timed one by one.
    for (auto _ : state) {
        times.Frame(field);
        Places places(TheGame());
        for (int frame = 1; frame < MAX_LEVEL_FRAMES; ++frame) {
            state.PauseTiming();
            times.Count(places);
            state.ResumeTiming();
            times.Frame(field);
            played = played || TheGame().status() == Game::Status::Playing;
            if (played && TheGame().status() != Game::Status::Playing) {
                break;
            }
        }
        // The first frame's count, taken once the level exists.
        times.Count(places);
    }
    times.Report(state);
    state.counters["won"] = played && TheGame().status() == Game::Status::Winning ? 1 : 0;
}
BENCHMARK(BM_LargestFieldWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Scale curve: 1 to 30 rings, every row at its top level, every place held by blocks that do not
// break.
void BM_FieldRings(benchmark::State& state)
{
    MeasureFull(state, static_cast<int>(state.range(0)), Full::BlocksDoNotBreak);
}
BENCHMARK(BM_FieldRings)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
