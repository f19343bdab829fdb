/*
 * Turns strings into white textures and keeps them by text, size, weight, wrap width and
 * alignment. A request in Get that finds no entry opens a font, swaps characters the font lacks,
 * breaks the text into lines, draws them on one surface and uploads it. FittedPixelSize measures
 * with the same font lookup, substitution and line breaking, so its answer matches what Get draws.
 * Both maps stamp entries with the frame counter that EndFrame advances, and EndFrame drops those
 * left unused. The renderer and SDL_ttf must outlive the cache, because its destructor releases
 * textures and fonts.
 */
#include "TextCache.h"

#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr const char* FONT_FOLDER = "/usr/share/fonts";
// The interface's display face (fonts-comfortaa), rounded, with Latin and Cyrillic; DejaVu Sans
// (fonts-dejavu-core) stands in where it is not installed.
constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* FALLBACK_REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* FALLBACK_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The narrow spaces that number formats put between digit groups, drawn as a no-break space by a
// font that has none of them.
constexpr char32_t NARROW_SPACES[] = {0x202f, 0x2009};
constexpr char32_t NO_BREAK_SPACE = 0xa0;
// Fonts kept open at once; past this every font is closed and reopened on demand.
constexpr std::size_t MAX_OPEN_FONTS = 32;

// `fixed` when it exists, else the first file named `name` under the fonts folder, else any
// TrueType font there.
std::filesystem::path FindFont(const std::filesystem::path& fixed, const std::string& name)
{
    // The error_code overloads report a missing file or folder through this variable instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(fixed, error)) {
        return fixed;
    }
    std::filesystem::path any;
    // A failed open or step ends the walk, and whatever was found by then is still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(FONT_FOLDER, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.filename() == name) {
            return path;
        }
        // Only the first .ttf is remembered, and the walk goes on because a later file with the
        // wanted name still wins. Directory order is unspecified, so which file this is can differ
        // between machines.
        if (any.empty() && path.extension() == ".ttf") {
            any = path;
        }
    }
    // Empty when the walk met no TrueType font, which the constructor and Font read as having no
    // font.
    return any;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, DrawStats& stats) : _renderer(renderer), _stats(stats)
{
    std::error_code error;
    const bool display = std::filesystem::is_regular_file(REGULAR_FONT, error);
    _regularFile = display ? REGULAR_FONT : FindFont(FALLBACK_REGULAR_FONT, "DejaVuSans.ttf");
    // The display bold is considered only when the display regular exists, so a lone bold file is
    // never paired with a fallback regular. With the regular present and the bold missing, bold
    // texts use the fallback bold.
    _boldFile = display && std::filesystem::is_regular_file(BOLD_FONT, error)
                    ? BOLD_FONT
                    : FindFont(FALLBACK_BOLD_FONT, "DejaVuSans-Bold.ttf");
    if (_regularFile.empty()) {
        engine::Debug::LogError(std::string("[SDL] no TrueType font found under ") + FONT_FOLDER +
                                " (install fonts-comfortaa); texts are not drawn");
    }
    // Formats then avoid characters this font would draw as boxes.
    engine::Text::hasGlyph = [this](char32_t c) { return HasGlyph(c); };
}

// Asks the regular face only, so the answer for a bold text is also the regular face's. The lookup
// goes through Font and may therefore open a font or empty the font map.
bool TextCache::Provides(char32_t c)
{
    // Any size: a font's glyph set does not depend on it.
    TTF_Font* font = Font(MIN_PIXEL_SIZE * 16, false);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

bool TextCache::HasGlyph(char32_t c)
{
    if (Provides(c)) {
        return true;
    }
    // Must agree with Printable, which makes the actual swap: a narrow space the font lacks counts
    // as drawable only if the font has the no-break space.
    return std::find(std::begin(NARROW_SPACES), std::end(NARROW_SPACES), c) != std::end(NARROW_SPACES) &&
           Provides(NO_BREAK_SPACE);
}

std::string TextCache::Printable(const std::string& text)
{
    std::string out = text;
    // Both spaces lie in U+2000 to U+203F, so only the last byte differs: 0x202f & 0x3f is 0x2f,
    // giving E2 80 AF, and 0x2009 gives E2 80 89. A space added outside that range would need
    // other leading bytes.
    for (const char32_t space : NARROW_SPACES) {
        // Three bytes in UTF-8 (E2 80 xx); the no-break space that stands in is two (C2 A0).
        const char encoded[] = {static_cast<char>(0xe2), static_cast<char>(0x80),
                                static_cast<char>(0x80 | (space & 0x3f)), 0};
        // The text is searched first, so a text without narrow spaces never needs the font.
        if (out.find(encoded) == std::string::npos || Provides(space)) {
            continue;
        }
        // Searching on from the same position is enough, as the two bytes written there cannot
        // start another match.
        for (std::size_t at = out.find(encoded); at != std::string::npos; at = out.find(encoded, at)) {
            out.replace(at, 3, "\xc2\xa0");
        }
    }
    return out;
}

TextCache::~TextCache()
{
    // The hook captures this object, so it is cleared before anything it relies on is released.
    engine::Text::hasGlyph = nullptr;
    for (auto& [key, entry] : _entries) {
        SDL_DestroyTexture(entry.rendered.texture);
    }
    for (auto& [key, font] : _fonts) {
        TTF_CloseFont(font);
    }
}

// Returns an open font owned by the map, or null. A bold request without a bold file opens the
// regular one under its own key. Failures are not stored, so each later call tries again, but only
// the first is logged.
TTF_Font* TextCache::Font(int pixelSize, bool bold)
{
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second;
    }
    const std::filesystem::path& file = bold && !_boldFile.empty() ? _boldFile : _regularFile;
    if (file.empty()) {
        return nullptr;
    }
    // Closes every open font, so pointers returned by earlier calls are dead after this. Callers
    // should fetch a font again rather than keep it.
    if (_fonts.size() >= MAX_OPEN_FONTS) {
        for (auto& [size, font] : _fonts) {
            TTF_CloseFont(font);
        }
        _fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        if (!_failureLogged) {
            engine::Debug::LogError("[SDL] the font " + file.filename().string() + " did not open: " + TTF_GetError());
            _failureLogged = true;
        }
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

// The returned views point into text, which must outlive them.
std::vector<std::string_view> TextCache::Lines(TTF_Font* font, const std::string& text, int wrapWidth)
{
    // A wrapWidth of 300 stays 300, while 0 or 10000 becomes 8192, so even an unwrapped line has a
    // limit.
    const int width = wrapWidth > 0 ? std::min(wrapWidth, MAX_TEXT_SIDE) : MAX_TEXT_SIDE;
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    // SDL_ttf counts the characters that fit, but Wrap needs bytes, so the count is walked through
    // the lead bytes: two characters of "é1" are three bytes. If measuring fails, the whole part
    // is taken as fitting and is not broken.
    const auto fit = [font, width](std::string_view part) -> std::size_t {
        // SDL_ttf needs a terminated string, which a view into the text is not.
        const std::string measured(part);
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font, measured.c_str(), width, &extent, &count) != 0) {
            return part.size();
        }
        std::size_t bytes = 0;
        for (int i = 0; i < count && bytes < part.size(); ++i) {
            bytes += TextLayout::CharLength(static_cast<unsigned char>(part[bytes]));
        }
        return std::min(bytes, part.size());
    };
    // Limits the height as well: at a line skip of 20, 8192 / 20 allows 409 lines, or 8180 pixels.
    return TextLayout::Wrap(text, fit, static_cast<std::size_t>(MAX_TEXT_SIDE / lineSkip));
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, int wrapWidth, Align align)
{
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const std::vector<std::string_view> lines = Lines(font, text, wrapWidth);

    // The lines are rendered before the surface is made, because its width is that of the widest
    // one. Empty lines stay null but keep their index, so a blank line still takes up its row.
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) {
            rendered[i] = TTF_RenderUTF8_Blended(font, std::string(lines[i]).c_str(), SDL_Color{255, 255, 255, 255});
            widest = rendered[i] != nullptr ? std::max(widest, rendered[i]->w) : widest;
        }
    }
    SDL_Surface* surface = nullptr;
    // Three lines at a skip of 20, the widest 150 pixels, make a 150 × 60 surface. With no visible
    // line there is no surface and the result is null.
    if (widest > 0) {
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, std::min(widest, MAX_TEXT_SIDE),
                                           static_cast<int>(lines.size()) * lineSkip, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    // Runs even when there is no surface, since the rendered lines must be freed either way.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (line == nullptr) {
            continue;
        }
        if (surface != nullptr) {
            // On a surface 150 wide, a line of 90 starts at 0, 60 or 30 for left, right or centre.
            const int x = align == Align::Left    ? 0
                          : align == Align::Right ? surface->w - line->w
                                                  : (surface->w - line->w) / 2;
            SDL_Rect at{x, static_cast<int>(i) * lineSkip, line->w, line->h};
            // Copies colour and alpha as they are. Blending onto the transparent surface would
            // darken the white of the soft edges, and drawing the texture would then darken it
            // again.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, surface, &at);
        }
        SDL_FreeSurface(line);
    }
    return surface;
}

// The result belongs to the cache and stays valid at least until the next EndFrame; further calls
// do not move it, as map nodes stay in place. Failures are not stored, so they are tried again on
// the next call.
const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align)
{
    if (text.empty()) {
        return nullptr;
    }
    // Clamped before the key is built, so requests that draw the same share an entry: sizes 600
    // and 512 both become 512.
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    wrapWidth = std::max(0, wrapWidth);
    Key key{text, pixelSize, bold, wrapWidth, align};
    if (const auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return &it->second.rendered;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = Render(font, Printable(text), wrapWidth, align);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The size is read here because the surface is freed on the next line.
    const Rendered rendered{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_stats.textRenders;
    ++_stats.textureUploads;
    auto [it, inserted] = _entries.emplace(std::move(key), Entry{rendered, _frame});
    return &it->second.rendered;
}

int TextCache::FittedPixelSize(const std::string& text, int basePixels, bool bold, int wrapWidth, int height)
{
    if (text.empty()) {
        return basePixels;
    }
    // The player's text scale is part of the key, so changing it leads to fresh fits while the old
    // ones age out.
    FitKey key{text, basePixels, bold, wrapWidth, height, engine::Text::sizeScale};
    if (const auto it = _fits.find(key); it != _fits.end()) {
        it->second.lastUsed = _frame;
        return it->second.pixelSize;
    }
    const std::string printable = Printable(text);
    // The engine chooses which sizes to try; this callback only says whether one fits. The font is
    // looked up anew for each size.
    const int fitted = engine::Text::FittedPixelSize(basePixels, [&](int pixelSize) {
        TTF_Font* font = Font(pixelSize, bold);
        if (font == nullptr) {
            return false;
        }
        // Measured as drawn: broken into the lines the rectangle's width holds, each line as wide
        // as its pixels.
        const std::vector<std::string_view> lines = Lines(font, printable, wrapWidth);
        int widest = 0;
        for (const std::string_view line : lines) {
            int w = 0;
            int h = 0;
            if (!line.empty() && TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0) {
                widest = std::max(widest, w);
            }
        }
        const auto tall = static_cast<long>(lines.size()) * std::max(1, TTF_FontLineSkip(font));
        // Three lines at a skip of 20 fit a height of 60 but not 59. The width test can fail
        // despite the wrapping, because a line keeps at least one character however wide it is.
        return widest <= wrapWidth && tall <= height;
    });
    _fits.emplace(std::move(key), Fit{fitted, _frame});
    return fitted;
}

// Call once per frame, as this is the only clock the ages are measured by. An entry last used in
// frame 10 survives the end of frame 130 and goes at the end of frame 131.
void TextCache::EndFrame()
{
    std::erase_if(_fits, [this](const auto& item) { return _frame - item.second.lastUsed > KEEP_FRAMES; });
    // The map holds raw pointers, so the texture is destroyed before its entry goes. Fits own
    // nothing and are simply erased.
    std::erase_if(_entries, [this](auto& item) {
        if (_frame - item.second.lastUsed > KEEP_FRAMES) {
            SDL_DestroyTexture(item.second.rendered.texture);
            return true;
        }
        return false;
    });
    ++_frame;
}

} // namespace platform
