#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

// The first stretch measured for a line; doubled while the whole stretch fits.
constexpr std::size_t FIRST_STRETCH = 64;

// The bytes of `line` (no '\n' in it) that the width holds, measuring stretches that double
// until one does not fit whole, so a line costs a small multiple of its own length.
std::size_t Fitting(std::string_view line, const TextLayout::Fit& fit)
{
    std::size_t stretch = FIRST_STRETCH;
    while (true) {
        const std::size_t measured = std::min(stretch, line.size());
        // Whole characters only.
        std::size_t end = measured;
        while (end < line.size() && end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
            --end;
        }
        const std::size_t fits = std::min(fit(line.substr(0, end)), end);
        if (fits < end || end == line.size()) {
            return fits;
        }
        stretch *= 2;
    }
}

} // namespace

std::size_t TextLayout::CharLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

std::vector<std::string_view> TextLayout::Wrap(std::string_view text, const Fit& fit, std::size_t maxLines)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // The end of the paragraph that `pos` is in, found once per paragraph.
    std::size_t newline = 0;
    bool found = false;
    while (lines.size() < maxLines && pos <= text.size()) {
        if (!found || newline < pos) {
            newline = std::min(text.find('\n', pos), text.size());
            found = true;
        }
        const std::string_view rest = text.substr(pos, newline - pos);
        const std::size_t fits = Fitting(rest, fit);
        if (fits == rest.size()) {
            lines.push_back(rest);
            pos = newline + 1;
            continue;
        }
        // Break after the last space that fits; a word wider than the line breaks where it must,
        // after one character at least.
        const std::size_t space = rest.substr(0, fits + 1).find_last_of(' ');
        const std::size_t kept = space == std::string_view::npos ? space : rest.find_last_not_of(' ', space);
        std::size_t length = 0;
        if (kept != std::string_view::npos) {
            length = kept + 1;
        } else {
            length = std::max(fits, std::min(CharLength(static_cast<unsigned char>(rest[0])), rest.size()));
        }
        lines.push_back(rest.substr(0, length));
        const std::size_t word = rest.find_first_not_of(' ', length);
        pos = word == std::string_view::npos ? newline + 1 : pos + word;
    }
    return lines;
}

} // namespace platform
