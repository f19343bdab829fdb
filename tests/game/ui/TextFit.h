#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Brevane::testing {

/// How much room a text needs when the front end draws it: the advance widths of the interface
/// font (DejaVu Sans, regular and bold) in font units of 2048 per em, each glyph rounded to whole
/// pixels as a hinted font draws it, and the front end's wrapping at spaces within the
/// rectangle's width. Glyphs missing from the table count as a full em, wider than any listed.
class TextFit {
public:
    static constexpr float UNITS_PER_EM = 2048;
    /// Ascent plus descent of both faces, font units.
    static constexpr float LINE_UNITS = 2384;

    struct Layout {
        int lines = 0;
        /// Widest line, pixels.
        int width = 0;
        /// A single word wider than the rectangle: it would be cut.
        bool wordTooLong = false;
    };

    /// Advance of `c` at `pixelSize`, whole pixels.
    static int Advance(char32_t c, bool bold, int pixelSize)
    {
        return static_cast<int>(std::lround(Units(c, bold) * static_cast<float>(pixelSize) / UNITS_PER_EM));
    }

    static int LineHeight(int pixelSize)
    {
        return static_cast<int>(std::ceil(LINE_UNITS * static_cast<float>(pixelSize) / UNITS_PER_EM));
    }

    static int Width(std::u32string_view text, bool bold, int pixelSize)
    {
        int w = 0;
        for (char32_t c : text) {
            w += Advance(c, bold, pixelSize);
        }
        return w;
    }

    /// Lays `text` out in lines no wider than `wrapWidth` pixels, breaking at spaces and at line
    /// breaks.
    static Layout Wrap(const std::string& text, bool bold, int pixelSize, int wrapWidth)
    {
        Layout layout;
        for (const std::u32string& paragraph : Split(Decode(text), U'\n')) {
            std::u32string line;
            ++layout.lines;
            for (const std::u32string& word : Split(paragraph, U' ')) {
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (line.empty() || Width(candidate, bold, pixelSize) <= wrapWidth) {
                    line = candidate;
                } else {
                    layout.width = std::max(layout.width, Width(line, bold, pixelSize));
                    ++layout.lines;
                    line = word;
                }
                layout.wordTooLong = layout.wordTooLong || Width(word, bold, pixelSize) > wrapWidth;
            }
            layout.width = std::max(layout.width, Width(line, bold, pixelSize));
        }
        return layout;
    }

private:
    static float Units(char32_t c, bool bold)
    {
        static constexpr std::array<int, 95> REGULAR{
            651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
            1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
            2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
            1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
            1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
            1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
        };
        static constexpr std::array<int, 95> BOLD{
            713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
            1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
            2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
            1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
            1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
            1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
        };
        if (c >= 32 && c < 127) {
            return static_cast<float>((bold ? BOLD : REGULAR)[c - 32]);
        }
        switch (c) {
        case 0x00a0:
            return bold ? 713 : 651;
        case 0x202f:
            return bold ? 409 : 409;
        case 0x2009:
            return bold ? 409 : 409;
        case 0x20ac:
            return bold ? 1425 : 1303;
        case 0x00a3:
            return bold ? 1425 : 1303;
        case 0x00a5:
            return bold ? 1425 : 1303;
        case 0x2212:
            return bold ? 1716 : 1716;
        default:
            return UNITS_PER_EM;
        }
    }

    static std::u32string Decode(const std::string& utf8)
    {
        std::u32string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            const int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
            char32_t c = extra == 0 ? byte : byte & (0x3f >> extra);
            for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
            }
            out.push_back(c);
            i += static_cast<std::size_t>(extra) + 1;
        }
        return out;
    }

    static std::vector<std::u32string> Split(const std::u32string& text, char32_t separator)
    {
        std::vector<std::u32string> parts(1);
        for (char32_t c : text) {
            if (c == separator) {
                parts.emplace_back();
            } else {
                parts.back().push_back(c);
            }
        }
        return parts;
    }
};

} // namespace Brevane::testing
