/*
 * Tests the line breaking of TextLayout without a font. Columns stands in for the font: it tells
 * Wrap how many bytes fit a line and adds up how much text it was shown. That makes the breaks
 * exact and lets the last test put a bound on the measuring work.
 */
#include "platform/sdl/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextLayout;
using ::testing::ElementsAre;

// A monospaced width of `columns` characters that counts how many bytes it was asked about.
struct Columns {
    std::size_t columns;
    // A pointer, so the total reaches the caller even if the measure is copied on its way.
    std::size_t* measured;

    // Returns how many bytes from the start of `text` fit, in whole characters: one column of "éé"
    // gives 2. Zero columns give 0.
    std::size_t operator()(std::string_view text) const
    {
        *measured += text.size();
        std::size_t bytes = 0;
        for (std::size_t chars = 0; chars < columns && bytes < text.size(); ++chars) {
            bytes += TextLayout::CharLength(static_cast<unsigned char>(text[bytes]));
        }
        return bytes;
    }
};

std::vector<std::string> Wrap(std::string_view text, std::size_t columns, std::size_t maxLines = 100)
{
    std::size_t measured = 0;
    std::vector<std::string> out;
    for (std::string_view line : TextLayout::Wrap(text, Columns{columns, &measured}, maxLines)) {
        // The lines are views, so they are copied into strings that no longer depend on the text.
        out.emplace_back(line);
    }
    return out;
}

TEST(TextLayout, BreaksAtSpacesAndLineBreaksAndInsideWordsWiderThanALine)
{
    // Spaces at a break are dropped, also when there are several, but leading ones stay and take
    // up width: "  abcdefgh" at 4 starts with "  ab". A line that fits exactly is not broken, as
    // "one two" at 7 shows.
    const struct {
        const char* text;
        std::size_t columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits", 10, {"fits"}},
        {"one two three", 8, {"one two", "three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 4, {"one", "two"}},
        {"first\nsecond line", 20, {"first", "second line"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"  abcdefgh", 4, {"  ab", "cdef", "gh"}},
        {"ends with spaces    ", 9, {"ends with", "spaces"}},
        // Characters are never cut: four two-byte letters a line.
        {"ééééé", 4, {"éééé", "é"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Wrap(c.text, c.columns), c.lines);
    }
}

// The measure answers 0 bytes here, so Wrap has to take one character anyway or it would never
// reach the end.
TEST(TextLayout, AWidthTooNarrowForOneCharacterStillMovesOn) { EXPECT_THAT(Wrap("ab", 0), ElementsAre("a", "b")); }

// The full text needs five lines; "d" and "e" are left out.
TEST(TextLayout, StopsAtTheLineLimit) { EXPECT_THAT(Wrap("a b c d e", 1, 3), ElementsAre("a", "b", "c")); }

TEST(TextLayout, MeasuresALongTextABoundedNumberOfTimes)
{
    for (const std::string& text : {std::string(1 << 20, 'x'), [] {
                                        std::string words;
                                        while (words.size() < (1 << 20)) {
                                            words += "lorem ipsum dolor ";
                                        }
                                        return words;
                                    }()}) {
        std::size_t measured = 0;
        // A limit of one line per byte cannot cut the result short.
        const auto lines = TextLayout::Wrap(text, Columns{40, &measured}, text.size());
        EXPECT_GE(lines.size(), text.size() / 40);
        // Passing the whole remaining text for each of some 26,000 lines would add up to over ten
        // billion bytes, against a bound of about eight million.
        EXPECT_LT(measured, 8 * text.size()) << "each byte is measured a few times, not once per line";
    }
}

} // namespace
