#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

/// Breaks a text into the lines that a width holds, in time linear in the text's length: a
/// label's text may come from outside (a language table, a partner's name), so its length is
/// not bounded by the game.
class TextLayout {
public:
    /// How many bytes at the start of `text` fit in the width, in whole UTF-8 characters.
    using Fit = std::function<std::size_t(std::string_view text)>;

    /// The lines of `text`, at most `maxLines`: a break at each '\n' and, where a line would be
    /// wider, after its last space (inside the word when a word alone is wider). The spaces at a
    /// break are left out. `fit` is only ever asked about a stretch a few times longer than the
    /// line it finds, so the whole text is measured a bounded number of times.
    [[nodiscard]] static std::vector<std::string_view> Wrap(std::string_view text, const Fit& fit,
                                                            std::size_t maxLines);
    /// The length in bytes of the UTF-8 character that begins with `lead`.
    [[nodiscard]] static std::size_t CharLength(unsigned char lead);
};

} // namespace platform
