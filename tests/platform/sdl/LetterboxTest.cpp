// Where the portrait game sits in a drawable area of any shape.
#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

using engine::Vector2;

namespace {

TEST(Letterbox, KeepsPortraitAreasWholeAndCentresAColumnInWiderOnes)
{
    struct Case {
        int width, height;
        int x, columnWidth;
    };
    // The column is 9/16 of the height, rounded: 600 gives 337.5, so 338, and the left bar is
    // (1000 - 338) / 2 = 331. An odd remainder rounds down: (2000 - 675) / 2 = 662. Areas no wider
    // than 9:16 are kept whole.
    for (const Case c : {Case{466, 1008, 0, 466}, Case{1080, 1920, 0, 1080}, Case{1000, 600, 331, 338},
                         Case{2000, 1200, 662, 675}, Case{600, 600, 131, 338}, Case{4000, 10, 1997, 6}}) {
        const platform::Letterbox box(c.width, c.height);
        EXPECT_EQ(box.x(), c.x) << c.width << "x" << c.height;
        EXPECT_EQ(box.width(), c.columnWidth) << c.width << "x" << c.height;
        EXPECT_EQ(box.y(), 0);
        EXPECT_EQ(box.height(), c.height);
    }
    const platform::Letterbox wide(1000, 600);
    // x is 500 - 331 = 169 and y is flipped: 600 - 100 = 500.
    EXPECT_EQ(wide.ToGame({500, 100}), (Vector2{169, 500})) << "origin moves to the column's bottom left";
    EXPECT_EQ(wide.ToGame({100, 300}), std::nullopt) << "a bar";
    // 900 - 331 = 569 lies past the column, so x stops at its width, 338.
    EXPECT_EQ(wide.ToGameClamped({900, 300}), (Vector2{338, 300}));
}

} // namespace
