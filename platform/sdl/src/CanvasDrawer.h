#pragma once

#include "GeometryBatch.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "engine/Rect.h"
#include "platform/sdl/DrawStats.h"

#include <SDL.h>

#include <optional>

namespace engine {
class Image;
class Text;
class UISystem;
} // namespace engine

namespace platform {

/// Draws the interface widgets over the field, bottom to top as the interface system lists them:
/// images (a sprite stretched over the rectangle, or a plain rectangle; filled images only their
/// left share), texts in their alignment, each in its tinted draw colour, and the content of
/// scroll views clipped to their viewport.
class CanvasDrawer {
public:
    CanvasDrawer(SDL_Renderer* renderer, DrawStats& stats, TextureCache& textures, GeometryBatch& batch,
                 TextCache& texts);

    /// Draws every active canvas on a screen `height` pixels tall.
    void Draw(engine::UISystem& ui, int height);

private:
    void DrawImage(const engine::Image& image, const engine::Rect& rect);
    void DrawText(const engine::Text& text, const engine::Rect& rect);
    /// Clips what follows to `clip` (screen pixels, origin bottom left), or stops clipping.
    void SetClip(const std::optional<engine::Rect>& clip);
    /// The SDL rectangle (origin top left) of a screen rectangle.
    [[nodiscard]] SDL_FRect ToSdl(const engine::Rect& rect) const;

    SDL_Renderer* _renderer;
    DrawStats& _stats;
    TextureCache& _textures;
    GeometryBatch& _batch;
    TextCache& _texts;
    float _height = 0;
    std::optional<engine::Rect> _clip;
};

} // namespace platform
