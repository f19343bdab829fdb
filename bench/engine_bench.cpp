// Frame overhead of the engine itself: idle components on active objects.
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
