/*
 * Paints the bonus pictures on first request and hands out the registered sprite afterwards. Each
 * public method passes a name and a painter to `Cached`, which runs the painter only when no
 * sprite is found under that name. Painters start from a cleared texture and lay shapes over one
 * another, so the order of the fill calls decides what stays visible. Coordinates are texture
 * pixels with y growing upward.
 */
#include "scene/BonusSprites.h"

#include "engine/Resources.h"
#include "engine/render/TexturePainter.h"
#include "progress/Utils.h"

#include <array>
#include <string>

namespace Brevane {
namespace {

// The icon painters use literal coordinates made for 128 pixels, such as the centre 64, so
// changing this value alone would leave the drawings off centre or cut off.
constexpr int ICON_PIXELS = 128;
// Panels are painted at half their reference size: smooth enough once stretched.
constexpr int PANEL_DOWNSCALE = 2;

engine::Color Hex(const char* text) { return Utils::StringToColor(text); }

// Clearing comes first because the shapes do not cover the whole texture; the corners around a
// disc keep the clear colour.
std::shared_ptr<engine::Texture2D> NewTexture(int width, int height)
{
    auto t = std::make_shared<engine::Texture2D>(width, height);
    engine::TexturePainter(*t).Clear(engine::Color::Clear());
    return t;
}

// The name is the only key: two pictures sharing one would both show whichever was painted first,
// so anything that changes the pixels must be part of it.
template <class Paint>
std::shared_ptr<engine::Sprite> Cached(const std::string& name, Paint paint)
{
    const std::string path = "Sprites/Bonus/" + name;
    if (auto s = engine::Resources::Load<engine::Sprite>(path)) {
        return s;
    }
    auto t = paint();
    auto s = engine::Sprite::Create(name, std::move(t));
    engine::Resources::Register(path, s);
    return s;
}

std::shared_ptr<engine::Texture2D> PaintBolt()
{
    auto t = NewTexture(ICON_PIXELS, ICON_PIXELS);
    engine::TexturePainter p(*t);
    const std::array<engine::Vector2, 7> bolt{{{56, 124}, {94, 124}, {68, 78}, {92, 78}, {40, 4}, {54, 58}, {30, 58}}};
    std::array<engine::Vector2, 7> shadow = bolt;
    for (engine::Vector2& point : shadow) {
        // Right and down by 4. The lowest point, y = 4, lands on 0, so the shadow still fits in
        // the texture.
        point = {point.x + 4, point.y - 4};
    }
    // Painted before the bolt, which then hides all but the shifted edge.
    p.FillPolygon(shadow, {0.45f, 0.2f, 0.0f, 0.45f});
    p.FillPolygon(bolt, Hex("#ffd23f"));
    return t;
}

std::shared_ptr<engine::Texture2D> PaintClock()
{
    auto t = NewTexture(ICON_PIXELS, ICON_PIXELS);
    engine::TexturePainter p(*t);
    const engine::Vector2 c{64, 64};
    const engine::Color dark = Hex("#2c3e50");
    p.FillCircle(c, 60, dark);
    // A radius of 50 over one of 60 leaves a dark rim 10 pixels wide.
    p.FillCircle(c, 50, engine::Color::White());
    // Ticks at 12, 3, 6 and 9 o'clock.
    const std::array<engine::Rect, 4> ticks{{{61, 102, 6, 10}, {102, 61, 10, 6}, {61, 16, 6, 10}, {16, 61, 10, 6}}};
    for (const engine::Rect& tick : ticks) {
        p.FillRoundedRect(tick, 2, dark);
    }
    // Both hands start at 61 and are 6 thick, so they are centred on 64. One points up and the
    // other right, showing three o'clock; the small disc painted last covers their joint.
    p.FillRoundedRect({61, 61, 6, 36}, 3, dark);
    p.FillRoundedRect({61, 61, 28, 6}, 3, Hex("#f64743"));
    p.FillCircle(c, 6, dark);
    return t;
}

std::shared_ptr<engine::Texture2D> PaintCoin()
{
    auto t = NewTexture(ICON_PIXELS, ICON_PIXELS);
    engine::TexturePainter p(*t);
    const engine::Vector2 c{64, 64};
    // The shadow sits 2 right and 4 down; with radius 60 it reaches y = 0 and no further.
    p.FillCircle({66, 60}, 60, {0.45f, 0.3f, 0.0f, 0.35f});
    p.FillCircle(c, 60, Hex("#e6a100"));
    p.FillCircle(c, 52, Hex("#ffc940"));
    p.FillRing(c, 44, 39, Hex("#e6a100"));
    p.FillStar(c, 26, 11, 5, 0, Hex("#fff3c4"));
    return t;
}

std::shared_ptr<engine::Texture2D> PaintGift()
{
    auto t = NewTexture(ICON_PIXELS, ICON_PIXELS);
    engine::TexturePainter p(*t);
    const engine::Color coral = Hex("#f64743");
    const engine::Color ribbon = Hex("#ffd23f");
    p.FillRoundedRect({16, 8, 96, 68}, 8, coral);
    // The lid spans y 72 to 98 and overlaps the box, which ends at 76, so no gap shows. It is also
    // 6 pixels wider on either side.
    p.FillRoundedRect({10, 72, 108, 26}, 6, Hex("#d93a36"));
    p.FillRoundedRect({56, 8, 16, 90}, 0, ribbon);
    // The two loops of the bow lie 18 pixels either side of the middle, x = 64, and the knot
    // painted after them covers where they meet.
    p.FillRing({46, 108}, 17, 8, ribbon);
    p.FillRing({82, 108}, 17, 8, ribbon);
    p.FillCircle({64, 102}, 9, ribbon);
    return t;
}

std::shared_ptr<engine::Texture2D> PaintVideoBadge()
{
    auto t = NewTexture(ICON_PIXELS, ICON_PIXELS);
    engine::TexturePainter p(*t);
    const engine::Color dark = Hex("#1f2d3d");
    p.FillCircle({64, 64}, 62, engine::Color::White());
    p.FillRoundedRect({20, 40, 60, 48}, 10, dark);
    // The left corner, x = 76, lies inside the camera body, which ends at 80, so the two join up.
    const std::array<engine::Vector2, 3> lens{{{76, 64}, {108, 86}, {108, 42}}};
    p.FillPolygon(lens, dark);
    p.FillCircle({36, 74}, 6, engine::Color::White());
    return t;
}

} // namespace

std::shared_ptr<engine::Sprite> BonusSprites::Panel(int width, int height, int cornerRadius)
{
    // All three measures go into the name, as in "Panel440x220r48", since each changes the
    // picture.
    const std::string name =
        "Panel" + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(cornerRadius);
    return Cached(name, [=] {
        // A 440 by 220 panel is painted as 220 by 110 with a radius of 24. Sizes are halved as
        // integers, so an odd one loses half a pixel, while the radius keeps its fraction.
        const int w = width / PANEL_DOWNSCALE;
        const int h = height / PANEL_DOWNSCALE;
        auto t = NewTexture(w, h);
        engine::TexturePainter(*t).FillRoundedRect(
            {0, 0, static_cast<float>(w), static_cast<float>(h)},
            static_cast<float>(cornerRadius) / static_cast<float>(PANEL_DOWNSCALE), engine::Color::White());
        return t;
    });
}

std::shared_ptr<engine::Sprite> BonusSprites::Bolt() { return Cached("Bolt", PaintBolt); }
std::shared_ptr<engine::Sprite> BonusSprites::Clock() { return Cached("Clock", PaintClock); }
std::shared_ptr<engine::Sprite> BonusSprites::Coin() { return Cached("Coin", PaintCoin); }
std::shared_ptr<engine::Sprite> BonusSprites::Gift() { return Cached("Gift", PaintGift); }
std::shared_ptr<engine::Sprite> BonusSprites::VideoBadge() { return Cached("VideoBadge", PaintVideoBadge); }

} // namespace Brevane
