/*
 * Paints the field's pictures into textures and hands them out as shared sprites. A public getter
 * goes through Cached, which returns the sprite registered under its path or runs the matching
 * Paint function once and registers the result. Most painters draw on a 128-pixel square and let
 * Make turn a wanted world size into pixels per unit; the arena floor uses a larger square and
 * sets its own scale. Since callers share the cached sprite, changing one in place would change it
 * for the others too, which is why BlockPop works on a copy.
 */
#include "scene/FieldSprites.h"

#include "engine/Resources.h"
#include "engine/render/TexturePainter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevane {
namespace {

// The painters' coordinates are written for this size, with the centre at 64, and Make divides by
// it. Changing it means redrawing the shapes as well.
constexpr int BLOCK_PIXELS = 128;
constexpr engine::Color WHITE = engine::Color::White();
// SeeThroughFace finds a block's face by this grey: 0.78 is about 199 of 255, under its limit of
// 240. A shade brighter than about 0.94 would no longer be recognised.
constexpr engine::Color SHADE{0.78f, 0.78f, 0.78f, 1};

// Starts fully transparent so that the area around a painted shape stays invisible.
std::shared_ptr<engine::Texture2D> NewTexture(int size)
{
    auto t = std::make_shared<engine::Texture2D>(size, size);
    engine::TexturePainter(*t).Clear(engine::Color::Clear());
    return t;
}

// The world size belongs to the whole texture, margin included. A ball's circle is 120 of 128
// pixels wide, so at size 0.34 it shows about 0.32 units across. The size must not be zero.
std::shared_ptr<engine::Sprite> Make(const std::string& name, std::shared_ptr<engine::Texture2D> t, float worldSize)
{
    return engine::Sprite::Create(name, std::move(t), static_cast<float>(BLOCK_PIXELS) / worldSize);
}

// Sine goes to x and cosine to y, so the first corner points straight up and the rest follow
// clockwise. Four sides with no rotation stand on a corner; six sides turned by 30 degrees have a
// flat top.
std::vector<engine::Vector2> RegularPolygon(engine::Vector2 c, float r, int sides, float rotationDegrees)
{
    std::vector<engine::Vector2> points;
    for (int i = 0; i < sides; ++i) {
        // The factor is pi / 180, as the sine and cosine take radians. For three sides the angles
        // before conversion are 0, 120 and 240 degrees.
        const float a = (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * 0.017453292f;
        points.push_back({c.x + std::sin(a) * r, c.y + std::cos(a) * r});
    }
    return points;
}

// The inner face of a block lets a fifth of the floor through: under the resting black tint, where
// colours are lost and only opacity shows, the rim reads darker than the face, a bevel; under the
// white flash the face's grey shows as well.
void SeeThroughFace(engine::Texture2D& t)
{
    std::vector<engine::Color32> pixels = t.pixels();
    for (engine::Color32& px : pixels) {
        // The white rim stays above the limit and keeps its full opacity. An opaque face pixel
        // goes from 255 to 255 * 4 / 5 = 204; the product is computed as an int, so it does not
        // overflow the byte.
        if (px.a != 0 && px.r < 240) {
            px.a = static_cast<std::uint8_t>(px.a * 4 / 5);
        }
    }
    t.SetPixels(std::move(pixels));
}

// A shape, then a lighter inner bevel so that the tint reads as a solid tile with depth.
std::shared_ptr<engine::Sprite> PaintBlock(int shape)
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter p(*t);
    const engine::Vector2 c{64, 64};
    switch (shape) {
    case 1:
        p.FillRoundedRect({8, 8, 112, 112}, 22, WHITE);
        p.FillRoundedRect({22, 22, 84, 84}, 14, SHADE);
        break;
    case 2:
        p.FillCircle(c, 58, WHITE);
        p.FillCircle(c, 40, SHADE);
        break;
    case 3: {
        // The centre is lowered to 56 so that the top corner lands at 56 + 66 = 122; from 64 it
        // would reach 130 and be cut off by the texture's edge.
        const auto outer = RegularPolygon({64, 56}, 66, 3, 0);
        const auto inner = RegularPolygon({64, 56}, 40, 3, 0);
        p.FillPolygon(outer, WHITE);
        p.FillPolygon(inner, SHADE);
        break;
    }
    case 4: {
        const auto outer = RegularPolygon(c, 60, 6, 30);
        const auto inner = RegularPolygon(c, 40, 6, 30);
        p.FillPolygon(outer, WHITE);
        p.FillPolygon(inner, SHADE);
        break;
    }
    case 5: {
        const auto outer = RegularPolygon(c, 62, 4, 0);
        const auto inner = RegularPolygon(c, 38, 4, 0);
        p.FillPolygon(outer, WHITE);
        p.FillPolygon(inner, SHADE);
        break;
    }
    // Shape 6 arrives here, and so would a number outside 1 to 6, which gets the star instead of
    // an empty picture.
    default:
        p.FillStar(c, 62, 30, 5, 0, WHITE);
        p.FillStar(c, 36, 18, 5, 0, SHADE);
        break;
    }
    // Comes after the painting because it tells face from rim by the finished colours.
    SeeThroughFace(*t);
    return Make("Block" + std::to_string(shape), t, FieldSprites::BLOCK_SIZE);
}

std::shared_ptr<engine::Sprite> PaintBall()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter p(*t);
    p.FillCircle({64, 64}, 60, WHITE);
    p.FillCircle({48, 82}, 16, {1, 1, 1, 0.55f});
    return Make("Ball", t, FieldSprites::BALL_SIZE);
}

std::shared_ptr<engine::Sprite> PaintRocket()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter p(*t);
    // The nose is at the top, y 124, so the unrotated rocket points up. The corners run in order
    // round the outline.
    const std::array<engine::Vector2, 6> body{{{64, 124}, {86, 84}, {86, 30}, {64, 12}, {42, 30}, {42, 84}}};
    p.FillPolygon(body, WHITE);
    // The fins mirror each other about x = 64 and meet the body along its sides at 42 and 86.
    const std::array<engine::Vector2, 3> finL{{{42, 52}, {20, 14}, {42, 26}}};
    const std::array<engine::Vector2, 3> finR{{{86, 52}, {108, 14}, {86, 26}}};
    p.FillPolygon(finL, SHADE);
    p.FillPolygon(finR, SHADE);
    p.FillCircle({64, 80}, 10, {0.55f, 0.55f, 0.55f, 1});
    // The texture spans 0.34 * 2.2 = 0.748 units, but the rocket's collider keeps the ball's
    // radius, so its drawn nose and tail reach beyond the part that collides.
    return Make("Rocket", t, FieldSprites::BALL_SIZE * 2.2f);
}

std::shared_ptr<engine::Sprite> PaintGem()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter p(*t);
    p.FillGem({10, 14, 108, 100}, WHITE);
    const std::array<engine::Vector2, 3> facet{{{40, 84}, {64, 40}, {88, 84}}};
    p.FillPolygon(facet, {0.85f, 0.95f, 1, 1});
    // One unit across equals the diameter of the diamond's trigger, whose radius is 0.5.
    return Make("Gem", t, 1.0f);
}

std::shared_ptr<engine::Sprite> PaintTap()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter p(*t);
    p.FillCircle({64, 64}, 63, {1, 1, 1, 0.28f});
    p.FillRing({64, 64}, 63, 57, {1, 1, 1, 0.9f});
    // Drawn for size 1: one world unit across, the tap's hit diameter.
    return Make("Tap", t, 1.0f);
}

std::shared_ptr<engine::Sprite> PaintDot()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter(*t).FillCircle({64, 64}, 60, WHITE);
    return Make("Dot", t, 1.0f);
}

std::shared_ptr<engine::Sprite> PaintStar()
{
    auto t = NewTexture(BLOCK_PIXELS);
    engine::TexturePainter(*t).FillStar({64, 64}, 62, 26, 5, 0, WHITE);
    return Make("Star", t, 1.0f);
}

std::shared_ptr<engine::Sprite> PaintArenaFloor()
{
    auto t = NewTexture(BLOCK_PIXELS * 2);
    engine::TexturePainter p(*t);
    // A shallow bowl: a shade darker towards the rim, lightest at the centre, so the floor reads
    // as depth under its tint; then a glow just inside the ring's line.
    constexpr int STEPS = 24;
    // The discs go from large to small because a later one covers the middle of those before it;
    // the reverse order would leave a single flat disc. Step 0 has radius 127 and grey 0.84, step
    // 12 has 72 and 0.92, step 24 has 17 and full white.
    for (int k = 0; k <= STEPS; ++k) {
        const float share = static_cast<float>(k) / STEPS;
        const float grey = 0.84f + 0.16f * share;
        p.FillCircle({128, 128}, 127 - 110 * share, {grey, grey, grey, 1});
    }
    p.FillRing({128, 128}, 127, 112, {1, 1, 1, 0.35f});
    // Overlaps the outer 6 pixels of the wider ring, so the glow grows stronger in two steps
    // towards the edge.
    p.FillRing({128, 128}, 127, 121, {1, 1, 1, 0.6f});
    // Three world units across at scale 1: the ring's local diameter.
    return engine::Sprite::Create("ArenaFloor", t, 256.0f / 3.0f);
}

// Painting is costly next to a lookup, so it happens on a miss alone. The path is the sole key:
// two pictures given the same path would become one.
template <class Paint>
std::shared_ptr<engine::Sprite> Cached(const std::string& path, Paint paint)
{
    if (auto s = engine::Resources::Load<engine::Sprite>(path)) {
        return s;
    }
    auto s = paint();
    engine::Resources::Register(path, s);
    return s;
}

} // namespace

// The calls are made for their side effect of filling the cache, and a repeated run finds the
// sprites already there. Their order is free, as BlockPop fetches its base block itself.
void FieldSprites::RegisterAll()
{
    for (int shape = 1; shape <= 6; ++shape) {
        (void)Block(shape);
        (void)BlockPop(shape);
    }
    (void)Ball();
    (void)Rocket();
    (void)Gem();
    (void)Tap();
    (void)Dot();
    (void)Star();
    (void)ArenaFloor();
}

std::shared_ptr<engine::Sprite> FieldSprites::Block(int shape)
{
    return Cached("Sprites/Field/Block" + std::to_string(shape), [shape] { return PaintBlock(shape); });
}
std::shared_ptr<engine::Sprite> FieldSprites::BlockPop(int shape)
{
    return Cached("Sprites/Field/BlockPop" + std::to_string(shape), [shape] {
        // The same texture at fewer pixels per unit covers more of the field.
        auto pop = std::make_shared<engine::Sprite>(*Block(shape));
        // The copy has its own name and scale, so the cached block sprite keeps its values.
        pop->name += "Pop";
        // A block has 128 / 1.15, about 111.3 pixels per unit; divided by 1.18 that is about 94.3,
        // and the texture then spans 1.357 units.
        pop->pixelsPerUnit /= POP_SCALE;
        return pop;
    });
}
std::shared_ptr<engine::Sprite> FieldSprites::Ball() { return Cached("Sprites/Field/Ball", PaintBall); }
std::shared_ptr<engine::Sprite> FieldSprites::Rocket() { return Cached("Sprites/Field/Rocket", PaintRocket); }
std::shared_ptr<engine::Sprite> FieldSprites::Gem() { return Cached("Sprites/Field/Gem", PaintGem); }
std::shared_ptr<engine::Sprite> FieldSprites::Tap() { return Cached("Sprites/Field/Tap", PaintTap); }
std::shared_ptr<engine::Sprite> FieldSprites::Dot() { return Cached("Sprites/Field/Dot", PaintDot); }
std::shared_ptr<engine::Sprite> FieldSprites::Star() { return Cached("Sprites/Field/Star", PaintStar); }
std::shared_ptr<engine::Sprite> FieldSprites::ArenaFloor()
{
    return Cached("Sprites/Field/ArenaFloor", PaintArenaFloor);
}

} // namespace Brevane
