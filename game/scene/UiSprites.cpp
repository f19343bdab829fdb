/*
 * Paints the interface glyphs into small textures on first request and returns the registered
 * sprite afterwards. Gear and Video supply only a path and a drawing function; Cached does the
 * lookup, the painting and the registration.
 */
#include "scene/UiSprites.h"

#include "engine/Resources.h"
#include "engine/Vector3.h"
#include "engine/render/TexturePainter.h"

#include <cmath>
#include <string>

namespace Brevane {
namespace {

constexpr int PIXELS = 128;

template <class Paint>
std::shared_ptr<engine::Sprite> Cached(const std::string& path, Paint paint)
{
    if (auto known = engine::Resources::Load<engine::Sprite>(path)) {
        return known;
    }
    auto texture = std::make_shared<engine::Texture2D>(PIXELS, PIXELS);
    engine::TexturePainter painter(*texture);
    // The glyphs cover only part of the square, so the rest must start out transparent.
    painter.Clear(engine::Color::Clear());
    paint(painter);
    auto sprite = engine::Sprite::Create(engine::Resources::NameOf(path), texture);
    engine::Resources::Register<engine::Sprite>(path, sprite);
    return sprite;
}

} // namespace

std::shared_ptr<engine::Sprite> UiSprites::Gear()
{
    return Cached("Sprites/UI/Gear", [](engine::TexturePainter& p) {
        const engine::Vector2 c{64, 64};
        constexpr int TEETH = 8;
        for (int i = 0; i < TEETH; ++i) {
            const float a = 360.0f / TEETH * static_cast<float>(i) * engine::DEG_TO_RAD;
            // Angle 0 points along +y and each tooth is 45 degrees further on. `side` is
            // perpendicular to `dir`, half a tooth wide.
            const engine::Vector2 dir{std::sin(a), std::cos(a)};
            const engine::Vector2 side{dir.y * 11, -dir.x * 11};
            const engine::Vector2 base = c + dir * 36;
            const engine::Vector2 top = c + dir * 60;
            // Tapers from 22 pixels at the base to 17.6 at the tip. Tooth 0 has its base at y =
            // 100 and its tip at y = 124, inside the 128-pixel square.
            const engine::Vector2 tooth[] = {base + side, top + side * 0.8f, top - side * 0.8f, base - side};
            p.FillPolygon(tooth, engine::Color::White());
        }
        // The teeth start at radius 36, under the ring's 46, so no gap shows between them and the
        // body.
        p.FillRing(c, 46, 20, engine::Color::White());
    });
}

std::shared_ptr<engine::Sprite> UiSprites::Video()
{
    return Cached("Sprites/UI/Video", [](engine::TexturePainter& p) {
        p.FillRoundedRect({8, 22, 112, 84}, 18, engine::Color::White());
        // Painted after the screen because it lies on top of it.
        const engine::Vector2 play[] = {{50, 42}, {50, 86}, {88, 64}};
        p.FillPolygon(play, engine::Color{0, 0, 0, 0.55f});
    });
}

} // namespace Brevane
