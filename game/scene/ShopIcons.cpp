/*
 * Paints the shop's icons from code and registers them as sprites under the paths by which they
 * are loaded. A key selects a recipe in `PainterFor`, `Paint` runs that recipe on a cleared
 * texture and wraps the result in a sprite, and `RegisterAll` does so for the listed keys that
 * have no sprite yet. The recipes combine a few shared shapes, and later shapes cover earlier
 * ones, so the order of calls within a recipe is part of the picture. Coordinates are fixed pixels
 * around the centre (64, 64) with y upwards, and do not scale with the texture size.
 */
#include "scene/ShopIcons.h"

#include "engine/Color.h"
#include "engine/Resources.h"
#include "engine/Vector3.h"
#include "engine/render/TexturePainter.h"
#include "scene/Palette.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Brevane {
namespace {

using engine::Color;
using engine::TexturePainter;
using engine::Vector2;

constexpr Color WHITE = Color::White();
constexpr Color INK{0.16f, 0.18f, 0.22f, 1};
constexpr Color GOLD{1.0f, 0.78f, 0.16f, 1};
constexpr Color GOLD_DARK{0.85f, 0.58f, 0.05f, 1};
constexpr Color SKIN{0.98f, 0.80f, 0.64f, 1};
constexpr Color SKIN_DARK{0.86f, 0.62f, 0.46f, 1};
constexpr Color BADGE{0.30f, 0.76f, 0.38f, 1};
constexpr Color STREAK{0.55f, 0.75f, 0.95f, 1};
constexpr Color RING{0.45f, 0.58f, 0.66f, 1};
constexpr Color BURST{1.0f, 0.55f, 0.15f, 1};

// A point `radius` from `c` at `degrees` clockwise from straight up.
Vector2 Polar(Vector2 c, float radius, float degrees)
{
    // Sine goes to x and cosine to y because the angle starts at the top: 90 degrees gives a point
    // `radius` to the right of `c`.
    const float a = degrees * engine::DEG_TO_RAD;
    return {c.x + std::sin(a) * radius, c.y + std::cos(a) * radius};
}

// A bar of `width` from `from` to `to`.
void Bar(TexturePainter& p, Vector2 from, Vector2 to, float width, Color color)
{
    const Vector2 d = to - from;
    const float length = d.Length();
    // Equal ends have no direction and would divide by zero below, so nothing is drawn, not even
    // the round caps.
    if (length <= 0) {
        return;
    }
    // Half the width, at right angles to the bar. From (0, 0) to (10, 0) with width 4 it is (0,
    // 2), so the quad spans y -2 to 2; the caps then lengthen the bar by 2 at each end.
    const Vector2 n{-d.y / length * width / 2, d.x / length * width / 2};
    const Vector2 quad[] = {from + n, to + n, to - n, from - n};
    p.FillPolygon(quad, color);
    p.FillCircle(from, width / 2, color);
    p.FillCircle(to, width / 2, color);
}

// The band between two radii from `fromDegrees` to `toDegrees`, clockwise.
void Arc(TexturePainter& p, Vector2 c, float outer, float inner, float fromDegrees, float toDegrees, Color color)
{
    std::vector<Vector2> points;
    constexpr int STEPS = 32;
    for (int i = 0; i <= STEPS; ++i) {
        points.push_back(Polar(c, outer, fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / STEPS));
    }
    // The inner edge is walked backwards so that the 66 points form one closed outline; in the
    // same direction as the outer edge, the outline would cross itself.
    for (int i = STEPS; i >= 0; --i) {
        points.push_back(Polar(c, inner, fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / STEPS));
    }
    p.FillPolygon(points, color);
}

// The highlight is a paler spot up and to the left, scaled with the ball: for a radius of 42 it is
// offset by 14.7 pixels each way.
void Ball(TexturePainter& p, Vector2 c, float r, Color color)
{
    p.FillCircle(c, r, color);
    p.FillCircle({c.x - r * 0.35f, c.y + r * 0.35f}, r * 0.28f, Color::Lerp(color, WHITE, 0.6f));
}

// A round green badge with a white plus: "one more".
void Plus(TexturePainter& p, Vector2 c)
{
    // The larger white disc leaves a rim of 4 pixels, which separates the badge from the artwork
    // beneath it. Recipes therefore draw the badge last.
    p.FillCircle(c, 24, WHITE);
    p.FillCircle(c, 20, BADGE);
    p.FillRoundedRect({c.x - 12, c.y - 3.5f, 24, 7}, 3, WHITE);
    p.FillRoundedRect({c.x - 3.5f, c.y - 12, 7, 24}, 3, WHITE);
}

void Coin(TexturePainter& p, Vector2 c, float r)
{
    p.FillCircle(c, r, GOLD_DARK);
    p.FillCircle(c, r * 0.84f, GOLD);
    p.FillRing(c, r * 0.62f, r * 0.5f, GOLD_DARK);
    p.FillRoundedRect({c.x - r * 0.1f, c.y - r * 0.36f, r * 0.2f, r * 0.72f}, r * 0.08f, GOLD_DARK);
}

// `c` is the middle of the outer gem. The paler facet sits a little above it, from 0.2 of `size`
// below `c` to 0.35 above.
void Gem(TexturePainter& p, Vector2 c, float size)
{
    p.FillGem({c.x - size / 2, c.y - size * 0.45f, size, size * 0.9f}, Palette::DIAMOND);
    p.FillGem({c.x - size * 0.22f, c.y - size * 0.2f, size * 0.44f, size * 0.55f},
              Color::Lerp(Palette::DIAMOND, WHITE, 0.55f));
}

// A pointing finger on a fist, tip at the top.
void Finger(TexturePainter& p, Vector2 tip)
{
    // The finger reaches down to 62 below the tip and the fist begins at 52 below it, so the two
    // overlap by 10 pixels and show no seam.
    p.FillRoundedRect({tip.x - 13, tip.y - 62, 26, 64}, 13, SKIN);
    p.FillRoundedRect({tip.x - 7, tip.y - 18, 14, 16}, 6, Color::Lerp(SKIN, WHITE, 0.5f));
    p.FillRoundedRect({tip.x - 32, tip.y - 104, 60, 52}, 18, SKIN);
    p.FillRoundedRect({tip.x - 32, tip.y - 70, 20, 14}, 7, SKIN_DARK);
}

void Rocket(TexturePainter& p, Vector2 c)
{
    // Painted from back to front: the body hides the inner parts of the flame and the fins.
    const Vector2 flame[] = {{c.x - 12, c.y - 34}, {c.x + 12, c.y - 34}, {c.x, c.y - 60}};
    p.FillPolygon(flame, GOLD);
    const Vector2 fins[] = {{c.x - 30, c.y - 38}, {c.x + 30, c.y - 38}, {c.x + 16, c.y - 4}, {c.x - 16, c.y - 4}};
    p.FillPolygon(fins, Palette::BALL_RED);
    const Vector2 body[] = {
        {c.x - 16, c.y - 36}, {c.x + 16, c.y - 36}, {c.x + 16, c.y + 22}, {c.x, c.y + 52}, {c.x - 16, c.y + 22}};
    p.FillPolygon(body, Palette::ROCKET);
    p.FillCircle({c.x, c.y + 8}, 9, WHITE);
    p.FillCircle({c.x, c.y + 8}, 6, STREAK);
}

// The arena: a ring with blocks inside it.
void Arena(TexturePainter& p, Vector2 c)
{
    p.FillRing(c, 58, 50, RING);
    for (int i = 0; i < 10; ++i) {
        // Ten blocks 36 degrees apart close the circle. They are not rotated, so a corner reaches
        // at most about 44 from the centre, which stays inside the ring's inner radius of 50.
        const Vector2 b = Polar(c, 34, 36.0f * static_cast<float>(i));
        p.FillRoundedRect({b.x - 7, b.y - 7, 14, 14}, 3, INK);
    }
    p.FillCircle(c, 9, Palette::BALL);
}

using Painter = std::function<void(TexturePainter&)>;

// Returns the recipe without running it, or an empty function for an unknown key. The recipes
// capture the centre by value because they run after this function has returned.
Painter PainterFor(std::string_view key)
{
    const Vector2 c{64, 64};
    if (key == "balls-nb") {
        return [c](TexturePainter& p) {
            Ball(p, {c.x - 8, c.y - 4}, 42, Palette::BALL);
            Plus(p, {98, 98});
        };
    }
    if (key == "blocks-health") {
        return [](TexturePainter& p) {
            p.FillRoundedRect({10, 34, 78, 78}, 14, INK);
            p.FillRoundedRect({24, 48, 50, 50}, 9, Color::Lerp(INK, WHITE, 0.25f));
            Coin(p, {88, 38}, 30);
        };
    }
    if (key == "finger-power") {
        return [](TexturePainter& p) {
            p.FillStar({64, 104}, 28, 13, 8, 0, BURST);
            Finger(p, {64, 108});
        };
    }
    if (key == "balls-power") {
        return [c](TexturePainter& p) {
            p.FillStar(c, 62, 34, 10, 0, BURST);
            // The ball's radius equals the star's inner radius of 34, so the spikes seem to start
            // at its rim.
            Ball(p, c, 34, Palette::BALL);
        };
    }
    if (key == "balls-speed") {
        return [](TexturePainter& p) {
            p.FillRoundedRect({6, 70, 56, 10}, 5, STREAK);
            p.FillRoundedRect({16, 50, 44, 10}, 5, STREAK);
            p.FillRoundedRect({6, 30, 56, 10}, 5, STREAK);
            // Drawn after the streaks to cover their right ends: the ball begins at x 48, while
            // the streaks run on to 60 or 62.
            Ball(p, {84, 56}, 36, Palette::BALL);
        };
    }
    if (key == "balls-spawn") {
        return [c](TexturePainter& p) {
            p.FillCircle(c, 58, INK);
            p.FillCircle(c, 50, WHITE);
            for (int i = 0; i < 12; ++i) {
                Bar(p, Polar(c, 44, 30.0f * static_cast<float>(i)), Polar(c, 40, 30.0f * static_cast<float>(i)), 4,
                    INK);
            }
            // The short hand points to ten (300 degrees) and the long red one to one (30 degrees).
            // The hub comes last to cover the joint.
            Bar(p, c, Polar(c, 26, 300), 8, INK);
            Bar(p, c, Polar(c, 38, 30), 6, Palette::BALL_RED);
            p.FillCircle(c, 7, INK);
        };
    }
    if (key == "finger-size") {
        return [](TexturePainter& p) {
            p.FillRing({64, 104}, 24, 19, STREAK);
            p.FillRing({64, 104}, 36, 31, Color::Lerp(STREAK, WHITE, 0.4f));
            Finger(p, {64, 108});
        };
    }
    if (key == "rotation-speed") {
        return [c](TexturePainter& p) {
            Arc(p, c, 54, 38, 40, 320, STREAK);
            // The arrowhead continues the arc clockwise from its end at 320 degrees. Its base is
            // wider than the band, 26 to 66 against 38 to 54, and its tip lies on the band's
            // middle radius, 46. Stopping at 355 keeps a gap before the arc's start at 40.
            const Vector2 head[] = {Polar(c, 66, 320), Polar(c, 26, 320), Polar(c, 46, 355)};
            p.FillPolygon(head, STREAK);
            p.FillRoundedRect({c.x - 12, c.y - 12, 24, 24}, 5, INK);
        };
    }
    if (key == "area-speed") {
        return [c](TexturePainter& p) {
            p.FillRing(c, 40, 32, RING);
            for (int i = 0; i < 4; ++i) {
                // The arrows point along the diagonals, where there is most room: a tip 64 from
                // the centre is only about 45 away along each axis.
                const float a = 45.0f + 90.0f * static_cast<float>(i);
                Bar(p, Polar(c, 44, a), Polar(c, 52, a), 6, BURST);
                const Vector2 head[] = {Polar(c, 64, a), Polar(c, 52, a - 12), Polar(c, 52, a + 12)};
                p.FillPolygon(head, BURST);
            }
            p.FillCircle(c, 9, Palette::BALL);
        };
    }
    if (key == "diamond-nb") {
        return [](TexturePainter& p) {
            Gem(p, {56, 58}, 92);
            Plus(p, {98, 98});
        };
    }
    if (key == "diamond-dollar") {
        return [](TexturePainter& p) {
            Gem(p, {52, 70}, 88);
            Coin(p, {92, 36}, 28);
        };
    }
    if (key == "ballsred-nb") {
        return [c](TexturePainter& p) {
            Ball(p, {c.x - 8, c.y - 4}, 42, Palette::BALL_RED);
            Plus(p, {98, 98});
        };
    }
    if (key == "rocket-nb") {
        // The rocket reaches from 60 below its origin to 52 above, so raising it by 4 centres it:
        // it spans y 8 to 120.
        return [c](TexturePainter& p) { Rocket(p, {c.x, c.y + 4}); };
    }
    if (key == "area-size") {
        return [c](TexturePainter& p) { Arena(p, c); };
    }
    if (key == "blocks-shape") {
        return [](TexturePainter& p) {
            p.FillRoundedRect({8, 70, 50, 50}, 10, INK);
            p.FillCircle({94, 95}, 26, INK);
            const Vector2 triangle[] = {{64, 62}, {36, 10}, {92, 10}};
            p.FillPolygon(triangle, Palette::BALL_RED);
        };
    }
    return nullptr;
}

} // namespace

std::shared_ptr<engine::Sprite> ShopIcons::Paint(std::string_view key)
{
    const Painter paint = PainterFor(key);
    // An unknown key ends here with null, before a texture is allocated.
    if (!paint) {
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(PIXELS, PIXELS);
    TexturePainter painter(*texture);
    painter.Clear(Color::Clear());
    paint(painter);
    return engine::Sprite::Create("Shop/" + std::string(key), texture);
}

void ShopIcons::RegisterAll()
{
    // A key added to `KEYS` needs a branch in `PainterFor` too; without one, `Paint` returns null
    // and that null is what gets registered.
    for (std::string_view key : KEYS) {
        const std::string path = "Sprites/Shop/" + std::string(key);
        // Painting is the costly part; an icon already registered stays.
        if (!engine::Resources::Load<engine::Sprite>(path)) {
            engine::Resources::Register<engine::Sprite>(path, Paint(key));
        }
    }
}

} // namespace Brevane
