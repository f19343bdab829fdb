/*
 * Predicts, without drawing anything, how many lines and pixels a UTF-8 text takes at a given
 * size. Wrap drives the work: Decode turns the bytes into code points, Split cuts them at line
 * breaks and then at spaces, and words are joined greedily while Width says the line still fits.
 * Width adds up Advance for each character, which scales the font units that Units looks up by
 * code point and weight. The functions are static and keep no state between calls; LineHeight
 * stands apart, so a caller that wants a text's height combines it with the line count.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Brevane::testing {

/// How much room a text needs when the front end draws it: the advance widths of the interface
/// font (Comfortaa, regular and bold) in font units of 2048 per em, each glyph rounded to whole
/// pixels as a hinted font draws it, and the front end's wrapping at spaces within the
/// rectangle's width. Glyphs missing from the table (the font has none of them) count as a full
/// em, wider than any listed.
class TextFit {
public:
    static constexpr float UNITS_PER_EM = 2048;
    /// Ascent plus descent of both faces, font units.
    static constexpr float LINE_UNITS = 2284;

    // Result of Wrap. For a wrap width of zero or more, `width` exceeds it exactly when
    // `wordTooLong` is set, since only the first word of a line is accepted without a check.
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
        // Rounds to nearest, halves away from zero: a regular 'A' is 1440 units, so at 32 px 1440
        // * 32 / 2048 = 22.5 becomes 23.
        return static_cast<int>(std::lround(Units(c, bold) * static_cast<float>(pixelSize) / UNITS_PER_EM));
    }

    static int LineHeight(int pixelSize)
    {
        // Rounded up so that the line is not shorter than the scaled ascent plus descent: 2284 *
        // 32 / 2048 = 35.69 gives 36.
        return static_cast<int>(std::ceil(LINE_UNITS * static_cast<float>(pixelSize) / UNITS_PER_EM));
    }

    // Sums advances that are already rounded, so rounding adds up with length: "AA" in regular at
    // 32 px is 23 + 23 = 46, where rounding the total once would give 45. A line break is not
    // special here and would count as a full em; Wrap splits them off first.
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
        // Split returns strings of its own, so the loop does not depend on the temporary from
        // Decode. It yields at least one paragraph: an empty text counts as one line of width 0,
        // and a trailing line break adds an empty line.
        for (const std::u32string& paragraph : Split(Decode(text), U'\n')) {
            std::u32string line;
            ++layout.lines;
            for (const std::u32string& word : Split(paragraph, U' ')) {
                // The joining space is measured too. In regular at 32 px 'A' is 23 and the space
                // 9, so "A A" needs 55: a rectangle of 55 keeps one line, one of 54 gives two
                // lines, the widest 23.
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                // An empty line takes any word, however wide; without that, an overlong first word
                // would close an empty line and be counted one line too many. A leading space
                // gives an empty word, which leaves the line empty and adds no width.
                if (line.empty() || Width(candidate, bold, pixelSize) <= wrapWidth) {
                    line = candidate;
                } else {
                    layout.width = std::max(layout.width, Width(line, bold, pixelSize));
                    ++layout.lines;
                    line = word;
                }
                // Tested on the word alone, and kept once set, whatever the later words and
                // paragraphs measure.
                layout.wordTooLong = layout.wordTooLong || Width(word, bold, pixelSize) > wrapWidth;
            }
            // The inner loop measures a line only when the next word overflows it, so the last
            // line of each paragraph is measured here. Without this, a text that fits on one line
            // would report width 0.
            layout.width = std::max(layout.width, Width(line, bold, pixelSize));
        }
        return layout;
    }

private:
    static float Units(char32_t c, bool bold)
    {
        // Entries follow code point order from the space (32) to '~' (126). Adding or dropping one
        // shifts all after it, and a list that is too short still compiles with zeros at its end,
        // so the count has to be kept by hand.
        static constexpr std::array<int, 95> REGULAR{
            601,  545,  560,  1483, 1225, 1760, 1475, 320,  525,  525,  781,  1121, 463,  801,  443,  961,
            1170, 775,  1190, 1199, 1326, 1285, 1186, 1164, 1215, 1186, 400,  410,  1121, 1041, 1121, 1121,
            2241, 1440, 1424, 1580, 1577, 1418, 1280, 1580, 1729, 570,  1258, 1342, 1297, 2010, 1690, 1887,
            1254, 1887, 1266, 1356, 1342, 1678, 1467, 1922, 1448, 1328, 1483, 619,  961,  619,  961,  961,
            560,  1387, 1448, 1221, 1448, 1258, 750,  1387, 1387, 592,  584,  1172, 578,  1940, 1387, 1387,
            1448, 1448, 938,  1104, 824,  1387, 1133, 1516, 1123, 1123, 1125, 775,  801,  775,  961,
        };
        // Must have the same length as its regular twin: the lookup picks between the two arrays
        // with a conditional expression, which needs one type for both.
        static constexpr std::array<int, 95> BOLD{
            601,  590,  560,  1469, 1303, 1760, 1498, 320,  560,  560,  781,  1121, 502,  801,  488,  961,
            1184, 805,  1205, 1227, 1338, 1289, 1190, 1121, 1190, 1190, 400,  400,  1121, 1041, 1121, 1121,
            2241, 1440, 1481, 1592, 1604, 1434, 1280, 1592, 1784, 623,  1283, 1367, 1315, 2012, 1700, 1887,
            1276, 1887, 1295, 1410, 1354, 1731, 1510, 1922, 1467, 1373, 1520, 658,  961,  658,  961,  961,
            560,  1383, 1440, 1231, 1440, 1272, 752,  1383, 1399, 619,  588,  1166, 615,  1922, 1397, 1383,
            1440, 1440, 996,  1113, 822,  1397, 1123, 1491, 1141, 1104, 1106, 801,  801,  801,  961,
        };
        // Latin-1 and Latin Extended-A (accented letters of French, Spanish and German).
        static constexpr std::array<int, 224> LATIN_REGULAR{
            601,  545,  1221, 1041, 1027, 1328, 480,  961,  961,  1760, 973,  961,  1121, 801,  1760, 1121, 961,  1121,
            748,  750,  560,  1387, 1170, 400,  642,  562,  967,  961,  1565, 1663, 1715, 1121, 1440, 1440, 1440, 1440,
            1440, 1440, 1967, 1580, 1418, 1418, 1418, 1418, 570,  570,  570,  570,  1577, 1690, 1887, 1887, 1887, 1887,
            1887, 961,  1811, 1678, 1678, 1678, 1678, 1328, 1254, 1121, 1387, 1387, 1387, 1387, 1387, 1387, 2245, 1221,
            1258, 1258, 1258, 1258, 592,  592,  592,  592,  1367, 1387, 1387, 1387, 1387, 1387, 1387, 961,  1434, 1387,
            1387, 1387, 1387, 1123, 1448, 1123, 1440, 1387, 1440, 1387, 1440, 1387, 1580, 1221, 1580, 1221, 1580, 1221,
            1580, 1221, 1577, 1618, 1577, 1448, 1418, 1258, 1418, 1258, 1418, 1258, 1418, 1258, 1418, 1258, 1580, 1387,
            1580, 1387, 1580, 1387, 1580, 1387, 1729, 1387, 1729, 1387, 570,  592,  570,  592,  570,  592,  570,  592,
            570,  592,  1309, 1176, 1258, 584,  1342, 1172, 1172, 1297, 578,  1297, 578,  1297, 738,  1201, 721,  1360,
            721,  1690, 1387, 1690, 1387, 1690, 1387, 2048, 1467, 1379, 1887, 1387, 1887, 1387, 1887, 1387, 2362, 2241,
            1266, 938,  1266, 938,  1266, 938,  1356, 1104, 1356, 1104, 1356, 1104, 1356, 1104, 1342, 824,  1342, 824,
            1342, 824,  1678, 1387, 1678, 1387, 1678, 1387, 1678, 1387, 1678, 1387, 1678, 1387, 1922, 1516, 1328, 1123,
            1328, 1483, 1125, 1483, 1125, 1483, 1125, 633,
        };
        static constexpr std::array<int, 224> LATIN_BOLD{
            601,  590,  1231, 1041, 1090, 1373, 480,  961,  961,  1760, 986,  961,  1121, 801,  1760, 1121, 961,  1121,
            771,  787,  560,  1397, 1215, 400,  642,  619,  979,  961,  1627, 1813, 1768, 1121, 1440, 1440, 1440, 1440,
            1440, 1440, 2051, 1592, 1434, 1434, 1434, 1434, 623,  623,  623,  623,  1604, 1700, 1887, 1887, 1887, 1887,
            1887, 961,  1887, 1731, 1731, 1731, 1731, 1373, 1276, 1121, 1383, 1383, 1383, 1383, 1383, 1383, 2210, 1231,
            1272, 1272, 1272, 1272, 619,  619,  619,  619,  1379, 1397, 1383, 1383, 1383, 1383, 1383, 961,  1450, 1397,
            1397, 1397, 1397, 1104, 1440, 1104, 1440, 1383, 1440, 1383, 1440, 1383, 1592, 1231, 1592, 1231, 1592, 1231,
            1592, 1231, 1604, 1647, 1604, 1440, 1434, 1272, 1434, 1272, 1434, 1272, 1434, 1272, 1434, 1272, 1592, 1383,
            1592, 1383, 1592, 1383, 1592, 1383, 1784, 1399, 1784, 1399, 623,  619,  623,  619,  623,  619,  623,  619,
            623,  619,  1334, 1207, 1283, 588,  1367, 1166, 1166, 1315, 615,  1315, 615,  1315, 822,  1201, 773,  1360,
            721,  1700, 1397, 1700, 1397, 1700, 1397, 2048, 1534, 1379, 1887, 1383, 1887, 1383, 1887, 1383, 2378, 2200,
            1295, 996,  1295, 996,  1295, 996,  1410, 1113, 1410, 1113, 1410, 1113, 1410, 1113, 1354, 822,  1354, 822,
            1354, 822,  1731, 1397, 1731, 1397, 1731, 1397, 1731, 1397, 1731, 1397, 1731, 1397, 1922, 1491, 1373, 1104,
            1373, 1520, 1106, 1520, 1106, 1520, 1106, 691,
        };
        static constexpr std::array<int, 96> CYRILLIC_REGULAR{
            1418, 1418, 1600, 1254, 1580, 1356, 570,  570,  1258, 2102, 2403, 1772, 1407, 1733, 1438, 1659,
            1440, 1477, 1424, 1254, 1713, 1418, 2108, 1305, 1733, 1733, 1407, 1446, 2010, 1729, 1887, 1659,
            1254, 1580, 1342, 1438, 1768, 1448, 1735, 1555, 2190, 2266, 1729, 1885, 1422, 1580, 2403, 1428,
            1387, 1356, 1223, 1059, 1387, 1258, 1610, 1053, 1387, 1387, 1151, 1205, 1606, 1403, 1387, 1387,
            1448, 1221, 1940, 1147, 1543, 1123, 1444, 1201, 1940, 1997, 1362, 1586, 1205, 1221, 1831, 1188,
            1258, 1258, 1463, 1059, 1221, 1104, 592,  592,  584,  1653, 1958, 1416, 1151, 1387, 1147, 1121,
        };
        static constexpr std::array<int, 96> CYRILLIC_BOLD{
            1434, 1434, 1618, 1283, 1592, 1410, 623,  623,  1283, 2104, 2468, 1833, 1498, 1795, 1438, 1713,
            1440, 1522, 1481, 1283, 1758, 1434, 2206, 1358, 1795, 1795, 1498, 1457, 2012, 1784, 1887, 1713,
            1276, 1592, 1354, 1438, 1805, 1467, 1792, 1598, 2276, 2358, 1790, 1942, 1450, 1592, 2440, 1483,
            1383, 1369, 1248, 1078, 1383, 1272, 1594, 1084, 1397, 1397, 1199, 1203, 1647, 1412, 1383, 1397,
            1440, 1231, 1922, 1123, 1586, 1141, 1436, 1225, 1922, 1960, 1407, 1686, 1289, 1231, 1874, 1182,
            1272, 1272, 1520, 1078, 1231, 1113, 619,  619,  588,  1678, 1999, 1438, 1199, 1397, 1123, 1121,
        };
        if (c >= 32 && c < 127) {
            return static_cast<float>((bold ? BOLD : REGULAR)[c - 32]);
        }
        // Begins at the no-break space; 0x7f to 0x9f lie between the tables and reach the default.
        // For example 'é' is 0xe9, index 73, 1258 units in regular, the same as 'e'.
        if (c >= 0xa0 && c < 0x180) {
            return static_cast<float>((bold ? LATIN_BOLD : LATIN_REGULAR)[c - 0xa0]);
        }
        if (c >= 0x400 && c < 0x460) {
            return static_cast<float>((bold ? CYRILLIC_BOLD : CYRILLIC_REGULAR)[c - 0x400]);
        }
        switch (c) {
        case 0x202f:
        case 0x2009:
            return 601; // drawn as the no-break space, the font having no narrow one
        case 0x2019:
            return bold ? 386 : 343;
        case 0x20ac:
            return bold ? 1698 : 1690;
        case 0x20bd:
            return bold ? 1317 : 1272;
        case 0x2212:
            return 1121;
        case 0x2192:
            return 1922;
        default:
            return UNITS_PER_EM;
        }
    }

    // Gives one element per code point, so an accented or Cyrillic letter gets one advance instead
    // of one per byte. Expects well-formed UTF-8.
    static std::u32string Decode(const std::string& utf8)
    {
        std::u32string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            // The lead byte tells how many bytes follow, and 0x3f >> extra keeps its payload bits.
            // For 'é', bytes 0xc3 0xa9, extra is 1, 0xc3 & 0x1f is 3, and 3 << 6 | 0x29 gives
            // 0xe9.
            const int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
            char32_t c = extra == 0 ? byte : byte & (0x3f >> extra);
            // The size test ends a sequence cut short by the end of the text; its partial value is
            // still pushed, and the step below then passes the end and finishes the outer loop.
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
        // One empty part to begin with keeps back() valid and the result non-empty. Neighbouring
        // separators give empty parts: "a  b" cut at spaces is "a", "", "b", which lets Wrap
        // rebuild the double space inside a line.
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
