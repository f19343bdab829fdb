#pragma once

#include "platform/sdl/DrawStats.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

/// Texts rendered once by SDL2_ttf and kept as textures until they go unused.
///
/// Texts are rendered in white and tinted when drawn, so a change of colour (a button's fade)
/// renders nothing. A text not drawn for `KEEP_FRAMES` frames is released, so counters that change
/// every frame do not pile up.
class TextCache {
public:
    static constexpr long long KEEP_FRAMES = 120;
    /// Pixel sizes are clamped to this range.
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;
    /// A rendered text is at most this many pixels wide and tall (no window is larger); the
    /// lines below are left out.
    static constexpr int MAX_TEXT_SIDE = 8192;

    /// One rendered text: its texture and size in pixels.
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    enum class Align { Left, Center, Right };

    /// Finds the fonts (logged once when there are none).
    TextCache(SDL_Renderer* renderer, DrawStats& stats);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The regular and bold font files found, empty when missing.
    [[nodiscard]] const std::filesystem::path& regularFont() const { return _regularFile; }
    [[nodiscard]] const std::filesystem::path& boldFont() const { return _boldFile; }

    /// `text` in white at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks),
    /// lines aligned by `align`; null for an empty text or when it cannot be rendered.
    const Rendered* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    /// Whether texts can show `c`: the font draws it, or draws a stand-in for it (a no-break
    /// space for a narrow one).
    [[nodiscard]] bool HasGlyph(char32_t c);
    /// The size to draw `text` at whose own size is `basePixels`, grown by the player's text size
    /// as far as a `wrapWidth` × `height` rectangle allows (`engine::Text::FittedPixelSize`).
    int FittedPixelSize(const std::string& text, int basePixels, bool bold, int wrapWidth, int height);
    /// Ends a frame: releases the texts unused for `KEEP_FRAMES` frames.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, bool, int, Align>;
    struct Entry {
        Rendered rendered;
        long long lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    /// `text` laid out in lines and rendered in white, or null when nothing shows.
    /// The lines `text` breaks into at `wrapWidth` (0: no width of its own), in linear time.
    [[nodiscard]] static std::vector<std::string_view> Lines(TTF_Font* font, const std::string& text, int wrapWidth);
    static SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth, Align align);

    /// Whether the regular face itself has a glyph for `c`.
    [[nodiscard]] bool Provides(char32_t c);
    /// `text` with the characters the font lacks replaced by their stand-ins.
    [[nodiscard]] std::string Printable(const std::string& text);

    SDL_Renderer* _renderer;
    DrawStats& _stats;

    std::filesystem::path _regularFile;
    std::filesystem::path _boldFile;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<Key, Entry> _entries;
    using FitKey = std::tuple<std::string, int, bool, int, int, float>;
    struct Fit {
        int pixelSize = 0;
        long long lastUsed = 0;
    };
    std::map<FitKey, Fit> _fits;
    long long _frame = 0;
    bool _failureLogged = false;
};

} // namespace platform
