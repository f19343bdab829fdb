/*
 * Draws the report as a scene of the engine itself: lines in a world seen by a camera, labels on a
 * canvas over it, rendered for one frame off screen and saved as an image. Lines and labels are
 * both placed in world units, and Label turns them into canvas pixels, so a label stays beside
 * what it names. Save first takes the axis ranges from the points, then maps times, coins and
 * levels through its three local functions, so a change of range moves curves, grid and marks
 * together.
 */
#include "ReportChart.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The camera stands CAMERA_DISTANCE in front of the plane, so the plane shows
// 2 x CAMERA_DISTANCE world units across the width.
constexpr float CAMERA_DISTANCE = ReportChart::WIDTH / (2 * ReportChart::PIXELS_PER_UNIT);
constexpr float PIXELS_PER_UNIT = ReportChart::PIXELS_PER_UNIT;
constexpr float LEFT = ReportChart::LEFT;
constexpr float RIGHT = ReportChart::RIGHT;
constexpr float BOTTOM = ReportChart::BOTTOM;
constexpr float TOP = ReportChart::TOP;
// The axis labels' boxes: this wide, this far from their axis.
constexpr float AXIS_LABEL_WIDTH = 100;
// In world units, whereas the width above is in pixels; the places that add the two divide the
// width by PIXELS_PER_UNIT.
constexpr float AXIS_LABEL_GAP = 0.15f;

constexpr engine::Color INK{0.85f, 0.85f, 0.85f, 1};
constexpr engine::Color GRID{0.3f, 0.3f, 0.3f, 1};
constexpr engine::Color BALANCE{0.2f, 0.75f, 1, 1};
constexpr engine::Color TOTAL{1, 0.67f, 0.15f, 1};
constexpr engine::Color LEVEL{0.4f, 0.9f, 0.4f, 1};
constexpr engine::Color RESET{0.96f, 0.28f, 0.26f, 1};

void Line(engine::GameObject& parent, std::vector<engine::Vector3> points, engine::Color color, float width)
{
    auto* line = parent.CreateChild("Line")->AddComponent<engine::LineRenderer>();
    line->positions = std::move(points);
    line->startColor = line->endColor = color;
    line->startWidth = line->endWidth = width;
}

// A label centred on the world point (x, y), in pixels of the canvas.
void Label(engine::GameObject& canvas, const std::string& text, float x, float y, engine::Color color,
           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, float size = 20, float width = 260)
{
    engine::GameObject* o = canvas.CreateChild("Label");
    // The box is one and a half times as high as the font: 30 pixels for size 20. The camera
    // stands over the world's origin, so scaling alone takes a world point to its canvas position.
    o->AddComponent<engine::RectTransform>()->Set(
        {.sizeDelta = {width, size * 1.5f}, .anchoredPosition = {x * PIXELS_PER_UNIT, y * PIXELS_PER_UNIT}});
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->color = color;
    label->fontSize = size;
    label->alignment = alignment;
}

// Two significant digits: 5400 s gives "1.5 h" and 900 s gives "0.25 h".
std::string Hours(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g h", seconds / 3600);
    return text;
}

} // namespace

bool ReportChart::Save(const std::string& path) const
{
    // Declared before the engine, which holds its address, and so destroyed after it.
    platform::HeadlessPlatform platform;
    engine::Engine engine(&platform);
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::GameObject* world = engine.scene().CreateRoot("Chart");
    engine::GameObject* eye = world->CreateChild("Camera");
    eye->transform().SetPosition({0, 0, -CAMERA_DISTANCE});
    eye->AddComponent<engine::Camera>()->backgroundColor = {0.08f, 0.08f, 0.1f, 1};
    engine::GameObject* canvas = engine.scene().CreateRoot("Labels");
    canvas->AddComponent<engine::Canvas>()->referenceWidth = 0;

    // The last point sets the range, so the points must be in time order. The minimum of 1 keeps
    // x() from dividing by zero when there are no points or the run ends at 0.
    const double endTime = points.empty() ? 1 : std::max(points.back().time, 1.0);
    double maxLog = 1;
    int maxLevel = 1;
    for (const Point& p : points) {
        // The added 1 makes a total of 0 give 0 instead of minus infinity. Only totals set the
        // scale, so a balance stays inside the chart as long as it does not exceed the highest
        // total.
        maxLog = std::max(maxLog, std::log10(1.0 + static_cast<double>(p.total)));
        maxLevel = std::max(maxLevel, p.level);
    }
    // Rounded up to a whole power so that the top grid line falls on TOP: a total of 25000 has a
    // log of about 4.4, the axis runs to 1e5 and the point sits at 88% of the height.
    maxLog = std::ceil(maxLog);
    auto x = [&](double t) { return LEFT + static_cast<float>(t / endTime) * (RIGHT - LEFT); };
    // Same log10(1 + c) as in the range above. Because of the added 1, the bottom line stands for
    // 0 coins, and 1000 coins land just above the 1e3 line.
    auto yCoins = [&](std::uint64_t c) {
        return BOTTOM + static_cast<float>(std::log10(1.0 + static_cast<double>(c)) / maxLog) * (TOP - BOTTOM);
    };
    auto yLevel = [&](int level) {
        return BOTTOM + static_cast<float>(level) / static_cast<float>(maxLevel) * (TOP - BOTTOM);
    };

    // Axes, a grid line per power of ten and a time mark per quarter.
    Line(*world, {{LEFT, TOP, 0}, {LEFT, BOTTOM, 0}, {RIGHT, BOTTOM, 0}, {RIGHT, TOP, 0}}, INK, 0.04f);
    for (int power = 0; power <= static_cast<int>(maxLog); ++power) {
        const float y = BOTTOM + static_cast<float>(power / maxLog) * (TOP - BOTTOM);
        Line(*world, {{LEFT, y, 0}, {RIGHT, y, 0}}, GRID, 0.015f);
        // The label's centre is half a box plus the gap left of the axis, so the right-aligned
        // text ends at the gap whatever its length.
        Label(*canvas, "1e" + std::to_string(power), LEFT - AXIS_LABEL_GAP - AXIS_LABEL_WIDTH / 2 / PIXELS_PER_UNIT, y,
              INK, engine::TextAnchor::MiddleRight, 20, AXIS_LABEL_WIDTH);
    }
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double t = endTime * quarter / 4;
        Label(*canvas, Hours(t), x(t), BOTTOM - 0.35f, INK);
    }
    for (int step = 0; step <= 4; ++step) {
        // Whole levels only: a maximum of 10 gives 0, 2, 5, 7 and 10. Each mark is placed by its
        // rounded level, not by the quarter, so it stays true to the curve. Below 4 some marks
        // coincide.
        const int level = maxLevel * step / 4;
        Label(*canvas, std::to_string(level), RIGHT + AXIS_LABEL_GAP + AXIS_LABEL_WIDTH / 2 / PIXELS_PER_UNIT,
              yLevel(level), LEVEL, engine::TextAnchor::MiddleLeft, 20, AXIS_LABEL_WIDTH);
    }

    for (const double reset : resets) {
        // Resets do not widen the time range: one later than the last point would be drawn right
        // of the axis.
        Line(*world, {{x(reset), BOTTOM, 0}, {x(reset), TOP, 0}}, RESET, 0.03f);
    }
    std::vector<engine::Vector3> balance;
    std::vector<engine::Vector3> total;
    std::vector<engine::Vector3> level;
    for (const Point& p : points) {
        balance.push_back({x(p.time), yCoins(p.balance), 0});
        total.push_back({x(p.time), yCoins(p.total), 0});
        level.push_back({x(p.time), yLevel(p.level), 0});
    }
    // A curve needs two points; with fewer, the axes, marks and legend are still drawn.
    if (points.size() >= 2) {
        Line(*world, std::move(balance), BALANCE, 0.05f);
        Line(*world, std::move(total), TOTAL, 0.05f);
        Line(*world, std::move(level), LEVEL, 0.05f);
    }

    Label(*canvas, title, 0, TOP + 0.75f, INK, engine::TextAnchor::MiddleCenter, 28, 1000);
    Label(*canvas, "game time", 0, BOTTOM - 0.85f, INK);
    Label(*canvas, "coins (log)", LEFT - 0.4f, TOP + 0.3f, INK);
    Label(*canvas, "level", RIGHT + 0.6f, TOP + 0.3f, LEVEL);
    const float legendY = BOTTOM - 0.85f;
    Label(*canvas, "- balance", LEFT + 1.5f, legendY, BALANCE);
    Label(*canvas, "- lifetime total", LEFT + 4.0f, legendY, TOTAL);
    Label(*canvas, "- level", RIGHT - 4.0f, legendY, LEVEL);
    Label(*canvas, "| prestige reset", RIGHT - 1.5f, legendY, RESET);

    platform::SdlFrontEnd window(engine);
    platform::SdlFrontEnd::Options options = platform::SdlFrontEnd::Options::Offscreen(WIDTH, HEIGHT);
    options.title = title;
    options.letterbox = false;
    if (!window.Open(options)) {
        return false;
    }
    // The scene is complete only here, and the screenshot needs a rendered frame. Zero seconds
    // draws it without moving game time on.
    window.RunFrame(0.0f);
    return window.SaveScreenshot(path);
}
