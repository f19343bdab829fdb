/*
 * Checks the main menu: the order and place of the shop rows, and the way its play and bonus
 * buttons slide in when it opens. The layout tests read world positions right after booting. The
 * sliding tests note the resting positions first, hide and show the menu through the game, and
 * then run time past the length of the slide.
 */
#include "UiFixture.h"

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "progress/ShopDB.h"
#include "progress/ShopResetDB.h"
#include "scene/Widgets.h"

#include <array>
#include <string>

namespace Brevane::testing {
namespace {

class CanvasMenuTest : public UiTest {
protected:
    static float WorldX(const engine::Button* b) { return b->transform().position().x; }
};

// The first two keys are the resets and the other thirteen the upgrades. The tests rely on that
// split when they compare an index with 2.
constexpr std::array<const char*, 15> LIST_ORDER{"area-size",      "blocks-shape",   "balls-nb",    "blocks-health",
                                                 "finger-power",   "balls-power",    "balls-speed", "balls-spawn",
                                                 "finger-size",    "rotation-speed", "area-speed",  "diamond-nb",
                                                 "diamond-dollar", "ballsred-nb",    "rocket-nb"};

TEST_F(CanvasMenuTest, TheListHoldsTheTwoResetsThenTheThirteenUpgradesEachNamedAfterItsRow)
{
    BootScene(false);
    const engine::GameObject& content = *menu().content;
    ASSERT_EQ(content.childCount(), LIST_ORDER.size());
    for (std::size_t i = 0; i < LIST_ORDER.size(); ++i) {
        const engine::GameObject& row = *content.GetChild(i);
        EXPECT_EQ(row.name, LIST_ORDER[i]);
        if (i < 2) {
            ASSERT_NE(row.GetComponent<ShopItemReset>(), nullptr) << row.name;
            EXPECT_EQ(row.GetComponent<ShopItemReset>()->db()->key, row.name);
        } else {
            ASSERT_NE(row.GetComponent<ShopItem>(), nullptr) << row.name;
            EXPECT_EQ(row.GetComponent<ShopItem>()->db()->key, row.name);
        }
    }
}

TEST_F(CanvasMenuTest, RowsSitTheirSlotsBelowTheTemplatePlaceScaledToTheScreenWidth)
{
    struct Size {
        int width;
        int height;
        float firstUpgrade;
    };
    // The second size is half the first in both directions, so the scale is 621 / 1242 = 0.5 and
    // the distance of 740 becomes 370.
    for (const Size& size : {Size{1242, 2688, 740}, Size{621, 1344, 370}}) {
        // The old engine goes before the size changes, so the scene is built afresh for the new
        // screen.
        engine.reset();
        engine::Screen::SetSize(size.width, size.height);
        BootScene(false);
        const engine::GameObject& content = *menu().content;
        const float top = content.GetChild(0)->transform().position().y;
        const float scale = static_cast<float>(size.width) / 1242.0f;
        EXPECT_FLOAT_EQ(top - content.GetChild(2)->transform().position().y, size.firstUpgrade) << size.width;
        for (std::size_t n = 0; n < content.childCount(); ++n) {
            // The gap separates the two groups and is added once: rows 0 and 1 have none, and
            // every later row is shifted by the same amount.
            const float gap = n < 2 ? 0.0f : CanvasMenu::MARGE_BLOCK_ITEMS;
            const float expected = (gap + CanvasMenu::HEIGHT_ITEM * static_cast<float>(n)) * scale;
            EXPECT_NEAR(top - content.GetChild(n)->transform().position().y, expected, 1e-2f)
                << content.GetChild(n)->name << " at width " << size.width;
        }
    }
}

TEST_F(CanvasMenuTest, OpeningAHiddenMenuSlidesThePlayAndBonusButtonsIn)
{
    engine::Button* bonus = nullptr;
    BootScene(false, [&] {
        // Where the bonus layout puts its button: the left half of the menu's bottom band.
        engine::GameObject& band = *menu().gameObject().Find("bandBottom");
        bonus = Widgets::AddButton(band, "bBonus", Widgets::TopLeft(30, 40, 561, 300), engine::Color::White());
        menu().bBonus = bonus;
    });
    engine::Button* play = menu().bPlay;
    // The resting places have to be read before the menu is hidden, since showing it again throws
    // both buttons off the screen.
    const float playRest = WorldX(play);
    const float bonusRest = WorldX(bonus);

    ASSERT_TRUE(play->Click());
    ASSERT_EQ(game().status(), Game::Status::Playing);
    EXPECT_FALSE(menu().gameObject().activeSelf());

    game().ShowMenu(true);
    // The slide starts far outside: the play button 50,000 to the left, the bonus button 10,000 to
    // the right.
    EXPECT_NEAR(WorldX(play), playRest - 50000, 1);
    EXPECT_NEAR(WorldX(bonus), bonusRest + 10000, 1);
    RunSeconds(0.55f);
    EXPECT_NEAR(WorldX(bonus), bonusRest, 1e-2f);
    EXPECT_LT(WorldX(play), playRest - 1) << "the play button takes 2 s";
    // 0.55 s and 1.5 s make 2.05 s in total, just past the play button's 2 s.
    RunSeconds(1.5f);
    EXPECT_NEAR(WorldX(play), playRest, 1e-2f);
}

TEST_F(CanvasMenuTest, ShowingAMenuThatIsAlreadyShownMovesNothing)
{
    BootScene(false);
    engine::Button* play = menu().bPlay;
    const float rest = WorldX(play);
    menu().SetShow(true);
    // A slide begun by mistake would have moved the button by the end of this frame.
    engine->Frame(FRAME);
    EXPECT_FLOAT_EQ(WorldX(play), rest);
    EXPECT_TRUE(menu().gameObject().activeSelf());
}

TEST_F(CanvasMenuTest, ThePlayButtonComesHomeOnTheCurrentScreenAfterAResize)
{
    BootScene(false);
    engine::Button* play = menu().bPlay;
    game().ShowMenu(false);
    // The size changes while the menu is hidden, so a resting place remembered from the old screen
    // would bring the button to the wrong spot.
    engine::Screen::SetSize(1242, 2688);
    engine->Frame(FRAME);
    game().ShowMenu(true);
    RunSeconds(2.1f);
    // At the reference width the band's right half holds the button at x 651 to 1212.
    const engine::Rect rect = play->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    // The right half starts at 1242 / 2 = 621. A margin of 30 on either side leaves 621 + 30 = 651
    // to 1242 - 30 = 1212.
    EXPECT_NEAR(rect.x, 651, 0.01f);
    EXPECT_NEAR(rect.xMax(), 1212, 0.01f);
}

} // namespace
} // namespace Brevane::testing
