// Frame overhead of the engine itself: idle components on active objects, touches queued
// between two frames, and named calls.
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Idle final : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWithIdleComponents(benchmark::State& state)
{
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    engine::GameObject* root = engine.scene().CreateRoot("root");
    for (int i = 0; i < count; ++i) {
        root->CreateChild("idle")->AddComponent<Idle>();
    }
    engine.Frame(1.0f / 60.0f); // runs every Start
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    // Seconds per (component × frame), shown in ns.
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N taps queued before a frame (as a script sends them): the frame that begins them and the one
// that ends them, on a scene of one empty canvas (so the interface looks at every touch).
void BM_FramesOfQueuedTaps(benchmark::State& state)
{
    engine::Engine engine;
    engine.scene().CreateRoot("Canvas")->AddComponent<engine::Canvas>();
    const auto count = static_cast<int>(state.range(0));
    int finger = 0;
    for (auto _ : state) {
        const int first = finger;
        for (int i = 0; i < count; ++i) {
            engine.inputQueue().TouchEvent(finger++, {10, 10}, engine::TouchPhase::Began);
        }
        engine.Frame(1.0f / 60.0f);
        for (int id = first; id < finger; ++id) {
            engine.inputQueue().TouchEvent(id, {10, 10}, engine::TouchPhase::Ended);
        }
        engine.Frame(1.0f / 60.0f);
        engine.Frame(1.0f / 60.0f); // the ended touches are dropped
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_FramesOfQueuedTaps)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

/// Counts its calls, as a block counts the end of its flash.
class Flasher final : public engine::Component {
public:
    int calls = 0;
    void Flash() { ++calls; }
};

// N named calls scheduled every frame, each due 0.2 s later (the flash every hit of a block
// starts): scheduling them, and the frames that run them, over a steady state of 12 frames'
// worth waiting.
void BM_FramesOfNamedCallsOfOneDelay(benchmark::State& state)
{
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Flasher*> flashers;
    engine::GameObject* root = engine.scene().CreateRoot("root");
    for (int i = 0; i < count; ++i) {
        flashers.push_back(root->CreateChild("flasher")->AddComponent<Flasher>());
    }
    const auto frame = [&] {
        for (Flasher* flasher : flashers) {
            flasher->Invoke(&Flasher::Flash, 0.2f);
        }
        engine.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const int before = flashers[0]->calls;
    for (auto _ : state) {
        frame();
    }
    if (flashers[0]->calls - before != static_cast<int>(state.iterations())) {
        state.SkipWithError("a named call did not run once a frame");
    }
    // Seconds per (call × frame), shown in ns.
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramesOfNamedCallsOfOneDelay)->Arg(128)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
