// Paints the game's application icon with the engine's texture painter and the field's colours,
// at the sizes desktops look for, into an icon theme tree:
//   ringburst_icon OUTDIR     writes OUTDIR/<N>x<N>/apps/ringburst.png
#include "engine/Texture2D.h"
#include "engine/render/TexturePainter.h"
#include "scene/Palette.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::array SIZES = {16, 24, 32, 48, 64, 128, 256, 512};
// The icon is drawn on a 256-unit square, scaled to each size.
constexpr float UNITS = 256;
constexpr engine::Color BLOCK{0.16f, 0.22f, 0.30f, 1};
constexpr engine::Color BLOCK_BEVEL{0.27f, 0.35f, 0.45f, 1};
constexpr float DEGREES = 0.017453292f;

// A block of the first shape (a rounded square with its bevel), turned `angle` degrees, as the
// ring turns it.
void PaintBlock(engine::TexturePainter& painter, engine::Vector2 center, float half, float angle)
{
    const auto square = [&](float h) {
        std::vector<engine::Vector2> points;
        for (int i = 0; i < 4; ++i) {
            const float a = (angle + 45.0f + 90.0f * static_cast<float>(i)) * DEGREES;
            points.push_back({center.x + std::cos(a) * h * 1.41421356f, center.y + std::sin(a) * h * 1.41421356f});
        }
        return points;
    };
    painter.FillPolygon(square(half), BLOCK);
    painter.FillPolygon(square(half * 0.6f), BLOCK_BEVEL);
}

engine::Texture2D PaintIcon(int size)
{
    engine::Texture2D texture(size, size);
    engine::TexturePainter painter(texture);
    painter.Clear(engine::Color::Clear());
    const float s = static_cast<float>(size) / UNITS;
    const engine::Vector2 c{128 * s, 128 * s};
    const engine::Color dark = engine::Color::Lerp(Brevane::Palette::BACKGROUND, engine::Color::Black(), 0.35f);
    painter.FillVerticalGradient({8 * s, 8 * s, 240 * s, 240 * s}, dark, Brevane::Palette::BACKGROUND, 48 * s);
    painter.FillCircle(c, 104 * s, Brevane::Palette::ARENA_FLOOR);
    painter.FillRing(c, 106 * s, 98 * s, Brevane::Palette::ARENA_LINE);
    // One ring of blocks, each turned along the ring; small icons keep fewer, larger blocks.
    const int blocks = size < 48 ? 6 : 10;
    const float half = (size < 48 ? 17.0f : 12.0f) * s;
    for (int i = 0; i < blocks; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(blocks);
        const engine::Vector2 at{c.x + std::cos(angle * DEGREES) * 70 * s, c.y + std::sin(angle * DEGREES) * 70 * s};
        PaintBlock(painter, at, half, angle);
    }
    painter.FillCircle({c.x - 14 * s, c.y + 10 * s}, 18 * s, Brevane::Palette::BALL);
    painter.FillCircle({c.x + 22 * s, c.y - 20 * s}, 12 * s, Brevane::Palette::BALL_RED);
    return texture;
}

bool SavePng(const engine::Texture2D& texture, const std::filesystem::path& file)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    // Texture rows start at the bottom, image rows at the top.
    for (int y = 0; y < texture.height(); ++y) {
        const engine::Color32* row = &texture.pixels()[static_cast<std::size_t>(texture.height() - 1 - y) *
                                                       static_cast<std::size_t>(texture.width())];
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch, row,
                    static_cast<std::size_t>(texture.width()) * sizeof(engine::Color32));
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const int size : SIZES) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = out / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !SavePng(PaintIcon(size), folder / "ringburst.png")) {
            std::fprintf(stderr, "ringburst_icon: cannot write %s/ringburst.png: %s\n", folder.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
