// Per-frame cost of the renderers on the largest field: 30 rings holding 3094 block sprites,
// 113 balls with sprites and trails, and bursts of particles.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int RINGS = 30;
constexpr int BLOCKS = 3094;
constexpr int BALLS = 113;
constexpr float FRAME = 1.0f / 60.0f;

// Blocks spread over the rings in proportion to their radius, as the field lays them out.
void BuildField(engine::Engine& engine, int bursts)
{
    engine::GameObject* field = engine.scene().CreateRoot("field");
    const int perRingUnit = BLOCKS / (RINGS * (RINGS + 1) / 2);
    int placed = 0;
    for (int ring = 0; ring < RINGS; ++ring) {
        engine::GameObject* line = field->CreateChild("ring");
        const int count = ring == RINGS - 1 ? BLOCKS - placed : perRingUnit * (ring + 1);
        for (int i = 0; i < count; ++i, ++placed) {
            const float a = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
            engine::GameObject* block = line->CreateChild("block");
            block->transform().SetLocalPosition({std::sin(a) * (ring + 2.0f), std::cos(a) * (ring + 2.0f), 0});
            block->AddComponent<engine::SpriteRenderer>();
        }
    }
    for (int i = 0; i < BALLS; ++i) {
        engine::GameObject* ball = field->CreateChild("ball");
        ball->AddComponent<engine::SpriteRenderer>();
        ball->AddComponent<engine::TrailRenderer>();
    }
    for (int i = 0; i < bursts; ++i) {
        engine::ParticleSystem::Settings s;
        s.loop = true;
        s.emissionRate = 300;
        s.startLifetime = 0.5f;
        s.startSpeed = {1, 4};
        field->CreateChild("burst")->AddComponent<engine::ParticleSystem>(s);
    }
}

void BM_DrawListOfTheLargestField(benchmark::State& state)
{
    engine::Engine engine;
    BuildField(engine, 0);
    engine.Frame(FRAME);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::DrawList::Collect(engine.scene()));
    }
    state.counters["renderers"] = static_cast<double>(engine::DrawList::Collect(engine.scene()).size());
}
BENCHMARK(BM_DrawListOfTheLargestField)->Unit(benchmark::kMicrosecond);

// A whole engine frame with trails moving and `state.range(0)` bursts of about 150 live
// particles each; compare the 0 case for the cost of the particles.
void BM_FrameWithTrailsAndBursts(benchmark::State& state)
{
    engine::Engine engine;
    BuildField(engine, static_cast<int>(state.range(0)));
    std::vector<engine::GameObject*> balls = engine.scene().FindAllByName("ball");
    engine.Frames(60, FRAME); // trails and bursts reach their steady size
    float t = 0;
    for (auto _ : state) {
        t += FRAME;
        for (engine::GameObject* ball : balls) {
            ball->transform().SetLocalPosition({std::sin(t) * 5, std::cos(t) * 5, 0});
        }
        engine.Frame(FRAME);
    }
}
BENCHMARK(BM_FrameWithTrailsAndBursts)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
