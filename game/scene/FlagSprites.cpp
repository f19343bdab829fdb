/*
 * Paints a small flag for five languages and registers it where the language code can find it. The
 * FLAGS table ties a code to a paint function, and RegisterAll walks it, skipping paths that
 * already hold a sprite. The painters build their flags from three helpers, for horizontal,
 * vertical and slanted bands, in pixel coordinates with y growing upwards. A further language
 * needs a paint function and a row in the table.
 */
#include "scene/FlagSprites.h"

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/render/TexturePainter.h"
#include "services/i18n/I18nResourcesManager.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace Brevane {
namespace {

// Float copies of the integer sizes, so that divisions such as W / 2 and shares of H keep their
// fractions.
constexpr float W = FlagSprites::WIDTH;
constexpr float H = FlagSprites::HEIGHT;
constexpr engine::Color WHITE = engine::Color::White();

engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Bands from the top down, of the given shares of the height.
void HorizontalBands(engine::TexturePainter& p, std::initializer_list<std::pair<float, engine::Color>> bands)
{
    // Starts at the upper edge and works down. The Spanish shares 0.25, 0.5 and 0.25 cover 80 to
    // 60, 60 to 20 and 20 to 0. Shares that add up to less than 1 would leave the bottom
    // unpainted.
    float top = H;
    for (const auto& [share, color] : bands) {
        const float height = share * H;
        p.FillRoundedRect({0, top - height, W, height}, 0, color);
        top -= height;
    }
}

void VerticalBands(engine::TexturePainter& p, std::initializer_list<engine::Color> bands)
{
    // Three bands are 40 pixels wide and start at 0, 40 and 80.
    const float width = W / static_cast<float>(bands.size());
    float left = 0;
    for (const engine::Color& color : bands) {
        p.FillRoundedRect({left, 0, width, H}, 0, color);
        left += width;
    }
}

// A band of half-width `halfWidth` along the line from `a` to `b`.
void Band(engine::TexturePainter& p, engine::Vector2 a, engine::Vector2 b, float halfWidth, engine::Color color)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The line's direction turned by a quarter and scaled to the half-width: a level line with
    // half-width 8 gives (0, 8), a band 16 wide. The two ends must differ, or the length is zero
    // and the division fails.
    const engine::Vector2 n{-dy / length * halfWidth, dx / length * halfWidth};
    // The corners go round the outline; swapping two would make the sides cross.
    const std::array<engine::Vector2, 4> quad{
        {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}}};
    p.FillPolygon(quad, color);
}

// A blue field with white and red diagonals and a red cross on white.
void PaintEnglish(engine::TexturePainter& p)
{
    const engine::Color blue = Rgb(1, 33, 105);
    const engine::Color red = Rgb(200, 16, 46);
    p.Clear(blue);
    // Drawn past the corners so that the bands fill them.
    const engine::Vector2 lowLeft{-W * 0.1f, -H * 0.1f};
    const engine::Vector2 upRight{W * 1.1f, H * 1.1f};
    const engine::Vector2 upLeft{-W * 0.1f, H * 1.1f};
    const engine::Vector2 lowRight{W * 1.1f, -H * 0.1f};
    // Both white diagonals come before the red ones, otherwise the second white band would cut the
    // first red one at the centre. The upright cross follows and covers that crossing.
    Band(p, lowLeft, upRight, 8, WHITE);
    Band(p, upLeft, lowRight, 8, WHITE);
    Band(p, lowLeft, upRight, 3, red);
    Band(p, upLeft, lowRight, 3, red);
    p.FillRoundedRect({W / 2 - 13, 0, 26, H}, 0, WHITE);
    p.FillRoundedRect({0, H / 2 - 13, W, 26}, 0, WHITE);
    // Red 16 wide on white 26 wide leaves a white edge of 5 pixels on either side.
    p.FillRoundedRect({W / 2 - 8, 0, 16, H}, 0, red);
    p.FillRoundedRect({0, H / 2 - 8, W, 16}, 0, red);
}

void PaintFrench(engine::TexturePainter& p) { VerticalBands(p, {Rgb(0, 38, 84), WHITE, Rgb(237, 41, 57)}); }

void PaintSpanish(engine::TexturePainter& p)
{
    const engine::Color red = Rgb(170, 21, 27);
    HorizontalBands(p, {{0.25f, red}, {0.5f, Rgb(241, 191, 0)}, {0.25f, red}});
}

void PaintGerman(engine::TexturePainter& p)
{
    const float third = 1.0f / 3.0f;
    HorizontalBands(p, {{third, Rgb(0, 0, 0)}, {third, Rgb(221, 0, 0)}, {third, Rgb(255, 206, 0)}});
}

void PaintRussian(engine::TexturePainter& p)
{
    const float third = 1.0f / 3.0f;
    HorizontalBands(p, {{third, WHITE}, {third, Rgb(0, 57, 166)}, {third, Rgb(213, 43, 30)}});
}

// A literal and a plain function pointer, which lets the table be a compile-time constant.
struct Flag {
    const char* code;
    void (*paint)(engine::TexturePainter&);
};

constexpr Flag FLAGS[] = {
    {"EN", &PaintEnglish}, {"FR", &PaintFrench}, {"ES", &PaintSpanish}, {"DE", &PaintGerman}, {"RU", &PaintRussian},
};

} // namespace

void FlagSprites::RegisterAll()
{
    for (const Flag& flag : FLAGS) {
        const std::string path = std::string(GameUtils::I18nResourcesManager::SPRITES) + flag.code;
        // A sprite registered earlier wins, and a second run paints nothing.
        if (engine::Resources::Load<engine::Sprite>(path)) {
            continue;
        }
        auto texture = std::make_shared<engine::Texture2D>(WIDTH, HEIGHT);
        engine::TexturePainter painter(*texture);
        // The texture is not cleared beforehand, so a paint function has to cover the full area
        // itself, as the bands and the English flag's blue ground do.
        flag.paint(painter);
        engine::Resources::Register(path, engine::Sprite::Create(std::string("Flag") + flag.code, texture));
    }
}

} // namespace Brevane
