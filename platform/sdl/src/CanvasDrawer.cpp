/*
 * Turns the interface system's draw list into textured or plain quads and feeds them to a shared
 * geometry batch, in list order, so later widgets cover earlier ones. For each item the clip is
 * settled first, then the image or text becomes quads in SDL's top-left coordinates. Every
 * conversion depends on the screen height stored at the start of a draw. Because quads wait in the
 * batch, it is flushed before the renderer's clip changes and once more at the end.
 */
#include "CanvasDrawer.h"

#include "SdlColor.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace platform {
namespace {

// Only the horizontal part of the anchor matters here; anchors outside the left and right columns
// count as centred.
TextCache::Align Column(engine::TextAnchor anchor)
{
    switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
        return TextCache::Align::Left;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
        return TextCache::Align::Right;
    default:
        return TextCache::Align::Center;
    }
}

// The largest side, in pixels, of one textured quad of an image.
constexpr float MAX_TEXTURED_TILE = 256;

// 0 for the top row, 1 for the middle, 2 for the bottom.
int Row(engine::TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

// Corners run bottom left, bottom right, top right, top left. `v0` belongs to the top edge and
// `v1` to the bottom one, as y grows downward.
void Quad(SDL_Vertex (&quad)[4], const SDL_FRect& r, SDL_Color color, float u0, float v0, float u1, float v1)
{
    quad[0] = {{r.x, r.y + r.h}, color, {u0, v1}};
    quad[1] = {{r.x + r.w, r.y + r.h}, color, {u1, v1}};
    quad[2] = {{r.x + r.w, r.y}, color, {u1, v0}};
    quad[3] = {{r.x, r.y}, color, {u0, v0}};
}

} // namespace

// The references are kept, not copied, so the stats, caches and batch must outlive the drawer.
CanvasDrawer::CanvasDrawer(SDL_Renderer* renderer, DrawStats& stats, TextureCache& textures, GeometryBatch& batch,
                           TextCache& texts)
    : _renderer(renderer), _stats(stats), _textures(textures), _batch(batch), _texts(texts)
{}

SDL_FRect CanvasDrawer::ToSdl(const engine::Rect& rect) const
{
    // The top edge becomes y: on a screen 1000 high, a rectangle from y 100 to 150 starts at 850
    // and ends at 900.
    return {rect.x, _height - rect.yMax(), rect.width, rect.height};
}

void CanvasDrawer::Draw(engine::UISystem& ui, int height)
{
    _height = static_cast<float>(height);
    for (const engine::UISystem::DrawItem& item : ui.DrawList()) {
        SetClip(item.clipped ? std::optional(item.clip) : std::nullopt);
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            DrawImage(*image, item.rect);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            DrawText(*text, item.rect);
        }
    }
    // Lifts the last item's clip so it doesn't cut later drawing. The flush below is still needed,
    // as an unchanged clip returns before flushing.
    SetClip(std::nullopt);
    _batch.Flush();
}

void CanvasDrawer::SetClip(const std::optional<engine::Rect>& clip)
{
    if (clip == _clip) {
        return;
    }
    // Waiting quads belong to the old clip and must reach the renderer before it changes.
    _batch.Flush();
    _clip = clip;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_FRect r = ToSdl(*clip);
    // Edges round outward so partly covered pixels stay visible: x 10.4 with width 20.2 gives left
    // 10, right 31, width 21.
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    const SDL_Rect pixels{left, top, std::max(0, static_cast<int>(std::ceil(r.x + r.w)) - left),
                          std::max(0, static_cast<int>(std::ceil(r.y + r.h)) - top)};
    SDL_RenderSetClipRect(_renderer, &pixels);
}

void CanvasDrawer::DrawImage(const engine::Image& image, const engine::Rect& rect)
{
    const engine::Color color = image.drawColor();
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const float share = image.type == engine::Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (share <= 0) {
        return;
    }
    SDL_FRect r = ToSdl(rect);
    // The left edge stays put, and `u1` shrinks by the same share, so a filled image is cropped
    // rather than squeezed.
    r.w *= share;
    SDL_Vertex quad[4];
    SDL_Texture* texture = image.sprite ? _textures.Get(image.sprite->texture) : nullptr;
    if (texture != nullptr) {
        const engine::Sprite& sprite = *image.sprite;
        const float tw = static_cast<float>(sprite.texture->width());
        const float th = static_cast<float>(sprite.texture->height());
        const float u0 = sprite.rect.x / tw;
        const float u1 = (sprite.rect.x + sprite.rect.width * share) / tw;
        // Rows were flipped on upload.
        const float v0 = 1 - sprite.rect.yMax() / th;
        // For a texture 100 high and a sprite from y 10 to 40, `v0` is 0.6 and `v1` is 0.9.
        const float v1 = 1 - sprite.rect.y / th;
        // A large textured quad goes in tiles: the software renderer's triangles lose precision
        // over hundreds of pixels and sample past a rounded panel's corners.
        const int columns = std::max(1, static_cast<int>(std::ceil(r.w / MAX_TEXTURED_TILE)));
        // A side of 600 pixels gives three tiles of 200, not two of 256 and a remainder.
        const int rows = std::max(1, static_cast<int>(std::ceil(r.h / MAX_TEXTURED_TILE)));
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(columns);
                const float b = static_cast<float>(i + 1) / static_cast<float>(columns);
                const float c = static_cast<float>(j) / static_cast<float>(rows);
                const float d = static_cast<float>(j + 1) / static_cast<float>(rows);
                const SDL_FRect tile{r.x + r.w * a, r.y + r.h * c, r.w * (b - a), r.h * (d - c)};
                Quad(quad, tile, ToSdlColor(color), u0 + (u1 - u0) * a, v0 + (v1 - v0) * c, u0 + (u1 - u0) * b,
                     v0 + (v1 - v0) * d);
                _batch.AddQuad(texture, quad);
            }
        }
    } else {
        Quad(quad, r, ToSdlColor(color), 0, 0, 0, 0);
        _batch.AddQuad(texture, quad);
    }
    // Counts the image once, however many tiles it took.
    ++_stats.itemsDrawn;
}

void CanvasDrawer::DrawText(const engine::Text& text, const engine::Rect& rect)
{
    const engine::Color color = text.drawColor();
    if (color.a <= 0 || text.text.empty()) {
        return;
    }
    // The font follows the canvas's scale, like the rectangle.
    const float scale = std::abs(text.transform().lossyScale().y);
    const int wrapWidth = static_cast<int>(std::lround(rect.width));
    // The size is fitted with the same text, weight and wrap width that `Get` receives below; keep
    // them in step.
    const int pixelSize = _texts.FittedPixelSize(text.text, static_cast<int>(std::lround(text.fontSize * scale)),
                                                 text.bold, wrapWidth, static_cast<int>(std::lround(rect.height)));
    const TextCache::Align align = Column(text.alignment);
    const TextCache::Rendered* rendered = _texts.Get(text.text, pixelSize, text.bold, wrapWidth, align);
    if (rendered == nullptr) {
        return;
    }
    const SDL_FRect box = ToSdl(rect);
    const auto w = static_cast<float>(rendered->width);
    const auto h = static_cast<float>(rendered->height);
    const float x = align == TextCache::Align::Left    ? box.x
                    : align == TextCache::Align::Right ? box.x + box.w - w
                                                       : box.x + (box.w - w) / 2;
    // In a box 100 high, text 40 high is moved down by 0, 30 or 60 pixels for top, middle or
    // bottom.
    const int row = Row(text.alignment);
    const float y = row == 0 ? box.y : row == 2 ? box.y + box.h - h : box.y + (box.h - h) / 2;
    // Whole pixels keep the glyphs sharp.
    const SDL_FRect at{std::round(x), std::round(y), w, h};
    SDL_Vertex quad[4];
    // The whole text texture is used with v 0 at its top, without the flip sprites need.
    Quad(quad, at, ToSdlColor(color), 0, 0, 1, 1);
    _batch.AddQuad(rendered->texture, quad);
    ++_stats.itemsDrawn;
}

} // namespace platform
