/*
 * Estimates the space a text takes on screen without loading a font, so that tests can tell
 * whether it fits its rectangle. Wrapping decodes the UTF-8 text, splits it into paragraphs and
 * words, and fills lines by adding up rounded glyph widths looked up in fixed tables. Everything
 * is static and keeps no state, so calls may come in any order. Sizes go in and come out in
 * pixels; font units stay inside.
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
/// font (DejaVu Sans, regular and bold) in font units of 2048 per em, each glyph rounded to whole
/// pixels as a hinted font draws it, and the front end's wrapping at spaces within the
/// rectangle's width. Glyphs missing from the table (the font has none of them) count as a full
/// em, wider than any listed.
class TextFit {
public:
    static constexpr float UNITS_PER_EM = 2048;
    /// Ascent plus descent of both faces, font units.
    static constexpr float LINE_UNITS = 2384;

    // What Wrap found. An empty text still counts as one line, of width 0.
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

    // Rounds up so that the height is not underestimated: at 20 pixels, 2384 x 20 / 2048 = 23.28
    // becomes 24.
    static int LineHeight(int pixelSize)
    {
        return static_cast<int>(std::ceil(LINE_UNITS * static_cast<float>(pixelSize) / UNITS_PER_EM));
    }

    // A plain sum of advances, with no kerning. It does not treat line breaks specially, so a text
    // that has them must be split first, as Wrap does.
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
        // The decoded text is a temporary that may be gone before the loop body runs; this works
        // because Split returns strings of its own and not views into it.
        for (const std::u32string& paragraph : Split(Decode(text), U'\n')) {
            std::u32string line;
            // Counted before looking at the words, so an empty paragraph between two line breaks
            // still takes up a line.
            ++layout.lines;
            for (const std::u32string& word : Split(paragraph, U' ')) {
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                // An empty line accepts its word whatever the width. A word wider than the
                // rectangle therefore gets a line to itself and is reported through wordTooLong,
                // never broken up.
                if (line.empty() || Width(candidate, bold, pixelSize) <= wrapWidth) {
                    line = candidate;
                } else {
                    // The finished line is measured before the new word replaces it; the last line
                    // of a paragraph is measured after the loop.
                    layout.width = std::max(layout.width, Width(line, bold, pixelSize));
                    ++layout.lines;
                    line = word;
                }
                // Tested for each word on its own, whichever branch placed it. Once this is true,
                // width can be larger than wrapWidth.
                layout.wordTooLong = layout.wordTooLong || Width(word, bold, pixelSize) > wrapWidth;
            }
            layout.width = std::max(layout.width, Width(line, bold, pixelSize));
        }
        return layout;
    }

private:
    // Looks up the advance in font units. Each table covers one unbroken range of code points and
    // is indexed by the distance from its start, so a table's size and the range check that guards
    // it must change together.
    static float Units(char32_t c, bool bold)
    {
        // Starts at the space, so A, code 65, is entry 33 with 1401 units. The sizes are written
        // out, but a list that is too short still compiles: the missing entries at the end become
        // 0 and those glyphs would take no room.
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
        // Latin-1 and Latin Extended-A (accented letters of French, Spanish and German).
        static constexpr std::array<int, 224> LATIN_REGULAR{
            651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024, 1024, 1716,
            821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087, 1401, 1401, 1401, 1401,
            1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,  1587, 1532, 1612, 1612, 1612, 1612,
            1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290, 1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126,
            1260, 1260, 1260, 1260, 569,  569,  569,  569,  1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298,
            1298, 1298, 1298, 1212, 1300, 1212, 1401, 1255, 1401, 1255, 1401, 1255, 1430, 1126, 1430, 1126, 1430, 1126,
            1430, 1126, 1577, 1300, 1587, 1300, 1294, 1260, 1294, 1260, 1294, 1260, 1294, 1260, 1294, 1260, 1587, 1300,
            1587, 1300, 1587, 1300, 1587, 1300, 1540, 1298, 1876, 1423, 604,  569,  604,  569,  604,  569,  604,  569,
            604,  569,  1208, 1138, 604,  569,  1343, 1186, 1186, 1141, 569,  1141, 569,  1141, 768,  1141, 700,  1151,
            582,  1532, 1298, 1532, 1298, 1532, 1298, 1666, 1532, 1298, 1612, 1253, 1612, 1253, 1612, 1253, 2191, 2095,
            1423, 842,  1423, 842,  1423, 842,  1300, 1067, 1300, 1067, 1300, 1067, 1300, 1067, 1251, 803,  1251, 803,
            1251, 803,  1499, 1298, 1499, 1298, 1499, 1298, 1499, 1298, 1499, 1298, 1499, 1298, 2025, 1675, 1251, 1212,
            1251, 1403, 1075, 1403, 1075, 1403, 1075, 721,
        };
        static constexpr std::array<int, 224> LATIN_BOLD{
            713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024, 1024, 1716,
            897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188, 1585, 1585, 1585, 1585,
            1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,  1716, 1714, 1741, 1741, 1741, 1741,
            1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473, 1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214,
            1389, 1389, 1389, 1389, 702,  702,  702,  702,  1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458,
            1458, 1458, 1458, 1335, 1466, 1335, 1585, 1382, 1585, 1382, 1585, 1382, 1503, 1214, 1503, 1214, 1503, 1214,
            1503, 1214, 1700, 1466, 1716, 1466, 1399, 1389, 1399, 1389, 1399, 1389, 1399, 1389, 1399, 1389, 1681, 1466,
            1681, 1466, 1681, 1466, 1681, 1466, 1714, 1458, 1994, 1618, 762,  702,  762,  702,  762,  702,  762,  702,
            762,  702,  1524, 1404, 762,  702,  1587, 1362, 1362, 1305, 702,  1305, 702,  1305, 982,  1305, 1140, 1315,
            760,  1714, 1458, 1714, 1458, 1714, 1458, 2013, 1714, 1458, 1741, 1407, 1741, 1407, 1741, 1407, 2390, 2241,
            1577, 1010, 1577, 1010, 1577, 1010, 1475, 1219, 1475, 1219, 1475, 1219, 1475, 1219, 1397, 979,  1397, 979,
            1397, 979,  1663, 1458, 1663, 1458, 1663, 1458, 1663, 1458, 1663, 1458, 1663, 1458, 2259, 1892, 1483, 1335,
            1483, 1485, 1192, 1485, 1192, 1485, 1192, 891,
        };
        // Starts at 0x400. The capital А at 0x410 is entry 16 with 1401 units, the same as its
        // Latin look-alike.
        static constexpr std::array<int, 96> CYRILLIC_REGULAR{
            1294, 1294, 1610, 1249, 1430, 1300, 604,  604,  604,  2240, 2140, 1610, 1454, 1532, 1248, 1540,
            1401, 1405, 1405, 1249, 1600, 1294, 2206, 1313, 1532, 1532, 1454, 1540, 1767, 1540, 1612, 1540,
            1235, 1430, 1251, 1248, 1763, 1403, 1590, 1404, 2190, 2240, 1705, 1807, 1405, 1430, 2211, 1423,
            1255, 1263, 1207, 1076, 1416, 1260, 1845, 1089, 1331, 1331, 1237, 1309, 1545, 1339, 1253, 1339,
            1300, 1126, 1193, 1212, 1751, 1212, 1394, 1210, 1874, 1929, 1447, 1617, 1207, 1124, 1724, 1232,
            1260, 1260, 1280, 1076, 1124, 1067, 569,  569,  569,  1848, 1840, 1335, 1237, 1331, 1212, 1339,
        };
        static constexpr std::array<int, 96> CYRILLIC_BOLD{
            1399, 1399, 1799, 1305, 1503, 1475, 762,  762,  762,  2364, 2314, 1799, 1674, 1714, 1579, 1714,
            1585, 1561, 1561, 1305, 1824, 1399, 2507, 1455, 1714, 1714, 1674, 1701, 2038, 1714, 1741, 1714,
            1501, 1503, 1397, 1579, 2031, 1579, 1900, 1655, 2530, 2715, 1924, 2122, 1561, 1503, 2404, 1577,
            1382, 1430, 1296, 1070, 1654, 1389, 2038, 1190, 1435, 1435, 1390, 1500, 1674, 1415, 1407, 1415,
            1466, 1214, 1187, 1335, 2032, 1321, 1518, 1406, 2175, 2264, 1539, 1852, 1295, 1214, 1991, 1315,
            1389, 1389, 1462, 1070, 1214, 1219, 702,  702,  702,  2030, 1958, 1504, 1390, 1435, 1335, 1415,
        };
        // The upper bound is exclusive: 126 is the last entry, and 127 to 0x9f belong to no table
        // and end in the default below.
        if (c >= 32 && c < 127) {
            return static_cast<float>((bold ? BOLD : REGULAR)[c - 32]);
        }
        if (c >= 0xa0 && c < 0x180) {
            return static_cast<float>((bold ? LATIN_BOLD : LATIN_REGULAR)[c - 0xa0]);
        }
        if (c >= 0x400 && c < 0x460) {
            return static_cast<float>((bold ? CYRILLIC_BOLD : CYRILLIC_REGULAR)[c - 0x400]);
        }
        // Single characters outside the three ranges, such as the euro sign at 0x20ac. Where no
        // bold value is given, both faces use the same width.
        switch (c) {
        case 0x202f:
        case 0x2009:
            return 409;
        case 0x2019:
            return bold ? 778 : 651;
        case 0x20ac:
        case 0x20bd:
            return bold ? 1425 : 1303;
        case 0x2212:
            return 1716;
        default:
            return UNITS_PER_EM;
        }
    }

    // Turns UTF-8 into code points so that a letter of several bytes is measured once. Malformed
    // input is not rejected: a stray continuation byte becomes a character of its own, and a
    // sequence cut off by the end of the text yields whatever bits were read.
    static std::u32string Decode(const std::string& utf8)
    {
        std::u32string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            // The lead byte tells how many bytes follow, and the shifted mask keeps its payload
            // bits: 0x1f for one, 0x0f for two, 0x07 for three. For é, bytes c3 a9, this gives 3,
            // and the loop makes (3 << 6) | 0x29 = 0xe9.
            const int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
            char32_t c = extra == 0 ? byte : byte & (0x3f >> extra);
            for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
            }
            out.push_back(c);
            // Steps over the whole sequence. On a cut-off one this can pass the end, which the
            // loop condition accepts.
            i += static_cast<std::size_t>(extra) + 1;
        }
        return out;
    }

    // Keeps empty parts, so n separators always give n + 1 parts and an empty text gives one empty
    // part. Wrap relies on this to count blank lines and to keep the width of double spaces inside
    // a line.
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
