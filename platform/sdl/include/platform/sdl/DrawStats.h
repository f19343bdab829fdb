#pragma once

namespace platform {

/// What drawing one frame took; the front end keeps the last frame's.
struct DrawStats {
    /// `SDL_RenderGeometry` calls: one per run of consecutive shapes with the same texture.
    int geometryCalls = 0;
    /// Textures sent to the renderer: engine textures that were new or changed, and texts.
    int textureUploads = 0;
    /// Texts laid out and rendered by the font library (cached texts are not counted).
    int textRenders = 0;
    /// Renderers and widgets drawn (parts entirely off the screen are skipped and not counted).
    int itemsDrawn = 0;
};

} // namespace platform
