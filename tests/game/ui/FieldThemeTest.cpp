/*
 * Checks the colours of the field: which theme a level gets, whether each theme keeps black blocks
 * readable, and how a running scene blends from one theme to the next. The first test works on the
 * theme table alone; the second boots a scene, changes the stored level under it and reads the
 * camera, floor, ring and blocks.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "ui/FieldTheme.h"

#include <cmath>

namespace Brevane::testing {
namespace {

// Relative luminance of an sRGB colour.
float Luminance(engine::Color c)
{
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

TEST(FieldThemes, ANewThemeEveryTenLevelsInTurnsAndEveryFloorLightEnoughForBlackBlocks)
{
    // Level 60 still has theme 5 and 61 starts over at 0; zero and negative levels fall back to
    // the first theme.
    const struct {
        int level;
        std::size_t theme;
    } cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {60, 5}, {61, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(&FieldTheme::ForLevel(c.level), &FieldTheme::THEMES[c.theme]) << "level " << c.level;
    }
    // Black has luminance 0, so the contrast is (L + 0.05) / 0.05, and 4.5 asks for a floor of at
    // least 0.175.
    for (const FieldTheme::Theme& t : FieldTheme::THEMES) {
        // Black over the floor: at least 4.5:1 wherever a block stands at full opacity.
        EXPECT_GE((Luminance(t.floor) + 0.05f) / 0.05f, 4.5f);
        EXPECT_GT(Luminance(t.ring), Luminance(t.floor)) << "the ring stands out of its floor";
    }
}

class FieldThemeTest : public UiTest {};

TEST_F(FieldThemeTest, PassingIntoTheNextTenLevelsBlendsTheFieldIntoItsThemeAndLeavesTheBlocksBlack)
{
    engine::PlayerPrefs::SetInt("LEVEL1", 10);
    BootScene(false);
    engine::Camera& camera = *game().cam()->cam;
    const auto& floor = *Root("AreaLimit").GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(camera.backgroundColor, FieldTheme::THEMES[0].background) << "from the first frame";
    EXPECT_EQ(floor.color, FieldTheme::THEMES[0].floor);

    // Changed without a reboot: the theme notices at its next periodic check, hence CHECK_PERIOD
    // in the wait.
    engine::PlayerPrefs::SetInt("LEVEL1", 11);
    RunSeconds(FieldTheme::CHECK_PERIOD + FieldTheme::BLEND_SECONDS / 2);
    EXPECT_NE(camera.backgroundColor, FieldTheme::THEMES[0].background) << "on its way";
    EXPECT_NE(camera.backgroundColor, FieldTheme::THEMES[1].background);
    RunSeconds(FieldTheme::BLEND_SECONDS);
    EXPECT_EQ(camera.backgroundColor, FieldTheme::THEMES[1].background);
    EXPECT_EQ(floor.color, FieldTheme::THEMES[1].floor);
    EXPECT_EQ(Root("AreaLimit").GetComponent<engine::LineRenderer>()->startColor, FieldTheme::THEMES[1].ring);

    ASSERT_TRUE(menu().bPlay->Click());
    RunSeconds(0.5f);
    for (const Block* block : game().GetBlocks()) {
        const engine::Color tint = block->gameObject().GetComponent<engine::SpriteRenderer>()->color;
        // Colour channels are not negative, so a sum of 0 means each is 0.
        EXPECT_EQ(tint.r + tint.g + tint.b, 0) << "the blocks keep their black tint";
    }
}

} // namespace
} // namespace Brevane::testing
