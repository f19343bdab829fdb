// The block pictures under the two tints the rules fix: black at rest, where only opacity shows,
// and white for a hit's flash, where the texture's own shades show.
#include "scene/FieldSprites.h"
#include "engine/Engine.h"
#include "engine/Texture2D.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace Brevane {
namespace {

TEST(FieldSprites, EveryBlockReadsAsABevelUnderBlackAndWhiteAndItsPopIsTheSamePictureLarger)
{
    // The pictures are resources of the running engine.
    platform::HeadlessPlatform platform;
    engine::Engine engine(&platform);
    for (int shape = 1; shape <= 6; ++shape) {
        const auto block = FieldSprites::Block(shape);
        ASSERT_TRUE(block && block->texture) << shape;
        const engine::Texture2D& t = *block->texture;
        // The centre is the face, a point halfway out along the middle row the rim.
        const engine::Color32 face = t.GetPixel(t.width() / 2, t.height() / 2);
        engine::Color32 rim{};
        for (int x = 0; x < t.width() / 2; ++x) {
            const engine::Color32 px = t.GetPixel(x, t.height() / 2);
            if (px.a == 255) {
                rim = px;
                break;
            }
        }
        EXPECT_EQ(rim.a, 255) << "shape " << shape << " has an opaque rim";
        EXPECT_LT(face.a, rim.a) << "shape " << shape << ": under black the face lets the floor through";
        EXPECT_GT(face.a, 150) << "shape " << shape << ": but still reads as a block";
        EXPECT_LT(face.r, rim.r) << "shape " << shape << ": under the white flash the face is shaded";

        const auto pop = FieldSprites::BlockPop(shape);
        EXPECT_EQ(pop->texture, block->texture);
        EXPECT_FLOAT_EQ(block->pixelsPerUnit / pop->pixelsPerUnit, FieldSprites::POP_SCALE);
    }
}

} // namespace
} // namespace Brevane
