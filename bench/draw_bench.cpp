// Drawing the largest field through the SDL front end at 466 × 1008: 3094 block sprites on 30
// rings, 113 ball sprites with trails and a few hundred particles. Offscreen unless DISPLAY is
// set (run under `xvfb-run -a` for an X server). Argument 0: the software renderer; 1: the
// renderer SDL picks first.
// And the frame that draws one label of a long text (argument: its bytes), laid out in lines
// 400 pixels wide, offscreen.
#include "RingLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturePainter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using ringburst_bench::RINGS;
constexpr int BALLS = 113;
constexpr int BURSTS = 2;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int RELEASE_FRAMES = 150;

std::shared_ptr<engine::Sprite> Picture(int pixels, bool round)
{
    auto texture = std::make_shared<engine::Texture2D>(pixels, pixels);
    engine::TexturePainter painter(*texture);
    painter.Clear(engine::Color::Clear());
    const float half = static_cast<float>(pixels) / 2;
    if (round) {
        painter.FillCircle({half, half}, half, engine::Color::White());
    } else {
        painter.FillRoundedRect({0, 0, static_cast<float>(pixels), static_cast<float>(pixels)}, half / 4,
                                engine::Color::White());
    }
    return engine::Sprite::Create(round ? "ball" : "block", std::move(texture), static_cast<float>(pixels) / 0.8f);
}

// The field as a level build lays it out, the camera as the rig places it for the grown arena.
std::vector<engine::GameObject*> BuildField(engine::Engine& engine)
{
    engine::GameObject* rig = engine.scene().CreateRoot("Camera");
    const float arenaScale = RINGS + 2.0f;
    rig->transform().SetPosition({0, 0.16f * arenaScale, -1.6f * arenaScale});
    rig->AddComponent<engine::Camera>()->backgroundColor = {0.08f, 0.09f, 0.15f, 1};

    engine::GameObject* field = engine.scene().CreateRoot("field");
    const std::shared_ptr<engine::Sprite> block = Picture(64, false);
    const std::shared_ptr<engine::Sprite> ballSprite = Picture(32, true);
    ringburst_bench::LayOutRings(*field, [&block](engine::GameObject& b, int ring, float a) {
        b.transform().SetLocalRotation(-a * 57.29578f);
        const float hue = static_cast<float>(ring) / RINGS;
        b.AddComponent<engine::SpriteRenderer>(block, engine::Color{1 - hue, 0.4f + hue / 2, hue, 1});
    });
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < BALLS; ++i) {
        engine::GameObject* ball = field->CreateChild("ball");
        ball->AddComponent<engine::SpriteRenderer>(ballSprite, engine::Color::White())->sortingOrder = 1;
        auto* trail = ball->AddComponent<engine::TrailRenderer>();
        trail->time = 0.3f;
        trail->startWidth = 0.3f;
        balls.push_back(ball);
    }
    for (int i = 0; i < BURSTS; ++i) {
        engine::ParticleSystem::Settings s;
        s.loop = true;
        s.emissionRate = 300;
        s.startLifetime = 0.5f;
        s.startSpeed = {1, 4};
        s.startColor = {1, 0.8f, 0.2f, 1};
        engine::GameObject* burst = field->CreateChild("burst");
        burst->transform().SetPosition({i * 6.0f - 3, 4, 0});
        burst->AddComponent<engine::ParticleSystem>(s)->sortingOrder = 2;
    }
    return balls;
}

void BM_DrawLargestField(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlPlatform device;
    engine::Engine engine(&device);
    platform::SdlFrontEnd frontEnd(engine);
    platform::SdlFrontEnd::Options options;
    options.renderer =
        state.range(0) == 0 ? platform::RendererChoice::Request::Software : platform::RendererChoice::Request::Gl;
    options.vsync = false;
    options.audio = false;
    if (!frontEnd.Open(options)) {
        state.SkipWithError("no window");
        return;
    }
    const std::vector<engine::GameObject*> balls = BuildField(engine);
    float t = 0;
    const auto moveBalls = [&] {
        t += FRAME;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const float a = t * 3 + static_cast<float>(i);
            balls[i]->transform().SetPosition({std::sin(a) * (5 + i % 25), std::cos(a * 1.3f) * (5 + i % 25), 0});
        }
    };
    // Trails and bursts reach their steady length first.
    for (int i = 0; i < 60; ++i) {
        moveBalls();
        frontEnd.RunFrame(FRAME);
    }
    for (auto _ : state) {
        moveBalls();
        frontEnd.RunFrame(FRAME);
    }
    state.SetLabel(frontEnd.videoDriver() + "/" + frontEnd.rendererName());
    state.counters["drawn"] = frontEnd.lastFrameStats().itemsDrawn;
    state.counters["geometryCalls"] = frontEnd.lastFrameStats().geometryCalls;
}
BENCHMARK(BM_DrawLargestField)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DrawLongLabel(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlPlatform device;
    engine::Engine engine(&device);
    platform::SdlFrontEnd frontEnd(engine);
    if (!frontEnd.Open(platform::SdlFrontEnd::Options::Offscreen(466, 1008))) {
        state.SkipWithError("no window");
        return;
    }
    engine.scene().CreateRoot("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* canvas = engine.scene().CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceWidth = 0;
    engine::GameObject* label = canvas->CreateChild("Label");
    label->AddComponent<engine::RectTransform>()->Set({.sizeDelta = {400, 100}});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 20;
    text->alignment = engine::TextAnchor::UpperLeft;
    std::string words;
    while (words.size() < static_cast<std::size_t>(state.range(0))) {
        words += "lorem ipsum dolor sit amet ";
    }
    words.resize(static_cast<std::size_t>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        // A new text each time, so that the frame renders it.
        words[0] = static_cast<char>('a' + round++ % 26);
        text->text = words;
        frontEnd.RunFrame(FRAME);
        state.PauseTiming();
        // Frames without the label release its rendering (the front end keeps an unused text for
        // two seconds of frames), so memory stays flat.
        label->SetActive(false);
        for (int i = 0; i < RELEASE_FRAMES; ++i) {
            frontEnd.RunFrame(FRAME);
        }
        label->SetActive(true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawLongLabel)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
