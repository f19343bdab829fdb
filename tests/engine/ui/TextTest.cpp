#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Restores the player's text size after each test.
class TextSizeTest : public ::testing::Test {
protected:
    ~TextSizeTest() override { engine::Text::sizeScale = 1; }
};

TEST_F(TextSizeTest, ATextGrowsToTheLargestSizeItsRectangleAllowsAndShrinksOnlyWhenItsOwnDoesNotFit)
{
    struct Case {
        float scale;
        int largestFitting;
        int drawn;
    };
    const Case cases[] = {
        {1.0f, 200, 40},                 // the layout's own size: it never grows beyond the player's size
        {1.5f, 200, 60},                 // room for all of it
        {1.5f, 52, 52},                  // grows as far as the rectangle allows
        {1.25f, 40, 40}, {1.0f, 31, 31}, // too long at its own size: shrinks until it fits
        {1.5f, 10, 20},                  // but not below half its size

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.largestFitting);
        engine::Text::sizeScale = c.scale;
        std::vector<int> tried;
        const int drawn = engine::Text::FittedPixelSize(40, [&](int size) {
            tried.push_back(size);
            return size <= c.largestFitting;
        });
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_LE(tried.size(), 6u) << "a search, not a walk through every size";
    }
}

} // namespace
