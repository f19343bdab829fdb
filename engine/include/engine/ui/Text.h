#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>

namespace engine {

/// A line or block of text in its rectangle, in the graphic's colour.
class Text final : public Graphic {
public:
    std::string text;
    /// Height of the font in local units (reference pixels under a scaled canvas).
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    /// The player's text size for every text, 1 for the layout's own sizes: a text is drawn up to
    /// this many times its size, as large as its rectangle allows.
    static inline float sizeScale = 1;
    /// A text too long for its rectangle at its own size (every digit of a large amount) shrinks,
    /// down to this share of its size, rather than being cut.
    static constexpr float MIN_FIT_SCALE = 0.5f;
    /// Whether the front end's font draws a character; set by a front end that has a font, empty
    /// (every character drawn) otherwise. Formats read it when they are built.
    static inline std::function<bool(char32_t)> hasGlyph;

    /// The pixel size a front end draws a text at whose own size is `basePixels`: the largest
    /// size from `basePixels` × `MIN_FIT_SCALE` to `basePixels` × `sizeScale` at which `fits`
    /// holds (it must hold for every size below one at which it holds), or the smallest when none
    /// does.
    [[nodiscard]] static int FittedPixelSize(int basePixels, const std::function<bool(int pixelSize)>& fits);

private:
    static int FittedBetween(int low, int high, const std::function<bool(int pixelSize)>& fits);
};

} // namespace engine
