// Per-frame cost of the renderers on the largest field: 30 rings holding 3094 block sprites,
// 113 balls with sprites and trails, and bursts of particles.
#include "RingLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int BALLS = 113;
constexpr float FRAME = 1.0f / 60.0f;

void BuildField(engine::Engine& engine, int bursts)
{
    engine::GameObject* field = engine.scene().CreateRoot("field");
    ringburst_bench::LayOutRings(
        *field, [](engine::GameObject& block, int, float) { block.AddComponent<engine::SpriteRenderer>(); });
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
    engine::DrawList list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Collect(engine.scene()).data());
    }
    state.counters["renderers"] = static_cast<double>(list.Collect(engine.scene()).size());
}
BENCHMARK(BM_DrawListOfTheLargestField)->Unit(benchmark::kMicrosecond);

// The digest a front end takes of every frame to tell whether it shows anything new (the draw
// list, and every renderer's placement, colour and points hashed).
void BM_FrameDigestOfTheLargestField(benchmark::State& state)
{
    engine::Engine engine;
    BuildField(engine, 0);
    engine.Frame(FRAME);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FrameDigest::Of(engine.scene(), nullptr));
    }
}
BENCHMARK(BM_FrameDigestOfTheLargestField)->Unit(benchmark::kMicrosecond);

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
