// Per-frame costs of the interface widgets and the tweens: a shop-sized menu (a scroll view of
// 15 rows of 12 widgets) hit-tested and listed for drawing, and a pass over many tweens.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Row count that also sets the content height: at a pitch of 320 units, 15 rows need 4800, far
// more than the 1008 pixel screen height, so the view has plenty to scroll.
constexpr int ROWS = 15;
constexpr float FRAME = 1.0f / 60.0f;

// Both anchors sit on the parent's top-left corner, so `size` is the full size whatever the parent
// measures, and positions below the top edge have a negative y.
RectTransform* AddRect(GameObject& parent, const std::string& name, Vector2 center, Vector2 size)
{
    auto* rect = parent.CreateChild(name)->AddComponent<RectTransform>();
    rect->Set({.anchorMin = {0, 1}, .anchorMax = {0, 1}, .sizeDelta = size, .anchoredPosition = center});
    return rect;
}

// The menu: a full-screen scroll view whose content holds ROWS rows of an icon, five texts, a
// slider with its fill and two buttons with labels.
void BuildMenu(Engine& engine)
{
    // The screen size is static state, set before the canvas and its rects exist so that every run
    // lays out against the same dimensions.
    Screen::SetSize(466, 1008);
    GameObject& canvas = engine.scene().CreateRoot("CanvasMenu")->AddComponent<Canvas>()->gameObject();
    auto* view = canvas.CreateChild("Scroll")->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the view exactly as large as its
    // parent.
    view->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    view->gameObject().AddComponent<Image>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = view->gameObject().CreateChild("Content")->AddComponent<RectTransform>();
    // The content stretches to the view's width but has a fixed height, and the pivot on its top
    // edge makes it extend downwards from there.
    content->Set(
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 320.0f * ROWS}});
    scroll->content = content;
    for (int r = 0; r < ROWS; ++r) {
        // Rows are 300 high at a pitch of 320, which leaves gaps of 20: the centres run from -160
        // for the first row to -4640 for the last, inside the content's 4800.
        GameObject& row =
            AddRect(content->gameObject(), "Row", {621, -160.0f - 320.0f * r}, {1200, 300})->gameObject();
        row.AddComponent<Image>();
        AddRect(row, "image", {100, -150}, {160, 160})->gameObject().AddComponent<Image>();
        for (int t = 0; t < 5; ++t) {
            AddRect(row, "text", {300.0f + 150.0f * t, -60}, {140, 60})
                ->gameObject()
                .AddComponent<Text>()
                ->text = "1.5K";
        }
        RectTransform* bar = AddRect(row, "slider", {600, -150}, {600, 40});
        auto* slider = bar->gameObject().AddComponent<Slider>();
        // The position is the middle of the 600 by 40 bar, so the fill is laid out at the bar's
        // own size before the slider takes it over.
        RectTransform* fill = AddRect(bar->gameObject(), "fill", {300, -20}, {600, 40});
        fill->gameObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetValue(0.5f);
        for (int b = 0; b < 2; ++b) {
            RectTransform* buttonRect = AddRect(row, "button", {1000, -100.0f - 110.0f * b}, {260, 100});
            buttonRect->gameObject().AddComponent<Image>();
            buttonRect->gameObject().AddComponent<Button>();
            AddRect(buttonRect->gameObject(), "label", {130, -50}, {240, 80})
                ->gameObject()
                .AddComponent<Text>();
        }
    }
    // Runs the new objects' first frame here, so that its one-off work stays out of the timed
    // loops.
    engine.Frame(FRAME);
}

void BM_MenuRaycast(benchmark::State& state)
{
    // Each call of the benchmark builds its own engine and menu ahead of the loop, so the building
    // is not timed.
    Engine engine;
    BuildMenu(engine);
    UISystem& ui = engine.System<UISystem>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.Raycast({400, 700}));
    }
}
BENCHMARK(BM_MenuRaycast)->Unit(benchmark::kMicrosecond);

void BM_MenuDrawList(benchmark::State& state)
{
    Engine engine;
    BuildMenu(engine);
    UISystem& ui = engine.System<UISystem>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.DrawList());
    }
}
BENCHMARK(BM_MenuDrawList)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the menu up and the pointer over a button.
void BM_MenuFrame(benchmark::State& state)
{
    Engine engine;
    BuildMenu(engine);
    // Queued once, so only the first timed frame has a pointer move to take in.
    engine.inputQueue().PointerMove({400, 700});
    for (auto _ : state) {
        engine.Frame(FRAME);
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// One tween pass over `range` endless shakes and as many endless moves.
void BM_TweenPass(benchmark::State& state)
{
    Engine engine;
    GameObject* root = engine.scene().CreateRoot("field");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = root->CreateChild("item")->transform();
        // Without endless loops the shakes would end after about 6 frames and the scalings after
        // 24, leaving later passes with nothing to do.
        Tweens::ShakePosition(t, {.duration = 0.1f, .strength = 0.1f, .vibrato = 5}).SetLoops(-1);
        Tweens::Scale(t, 2, 0.4f).SetLoops(-1);
    }
    engine.Frame(FRAME);
    for (auto _ : state) {
        engine.Frame(FRAME);
    }
    // Each item carries two tweens. The rate flag divides their total by the measured time and the
    // invert flag turns that into time per tween, in seconds: 100 microseconds a pass over 2000
    // tweens gives 5e-8, or 50 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(2.0 * count * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
