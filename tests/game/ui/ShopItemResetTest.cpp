/*
 * Boots the scene from chosen saved values and checks how the shop's reset rows behave: when a
 * reset is offered, what its confirmation changes, and which colours and texts a row takes from
 * its catalogue entry. Stored levels and coins go in first and BootScene then builds the rows from
 * them; later changes are followed by Refresh before a row's button or bar is checked. A click on
 * a reset only opens the confirmation, and levels and balance move when its OK button is pressed.
 */
#include "UiFixture.h"

#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "progress/DataManager.h"
#include "progress/ShopResetDB.h"
#include "progress/Utils.h"

namespace Brevane::testing {
namespace {

class ShopItemResetTest : public UiTest {
protected:
    // Writes the counter to the preferences as text, which lets a test use amounts beyond a signed
    // 64-bit integer.
    static void SetShapeCounter(const std::string& coins) { engine::PlayerPrefs::SetString("COINSSHAPE1", coins); }
    engine::ScrollRect& list() { return *game().scrollMenu(); }
    // Normalized y runs from 1 at the top to 0 at the bottom, so a list left here and later found
    // at 1 was moved by the shop itself.
    void ScrollToBottom() { list().SetNormalizedPosition({0, 0}); }
};

TEST_F(ShopItemResetTest, FullProgressScrollsTheListToTheTopOnceAndOffersTheReset)
{
    // The arena's first level is earned at 2000 coins since the last shape change.
    SetShapeCounter("1999");
    BootScene(false);
    ShopItemReset& area = Reset("area-size");
    // 1999 of the 2000 coins give 1999 / 2000 = 0.9995: the bar looks full, yet the reset must
    // still be refused.
    EXPECT_NEAR(area.sliderNext->value(), 0.9995f, 1e-4f);
    EXPECT_FALSE(area.button->interactable);

    // Leaves the top first; a list already there would pass the next check without any scrolling.
    ScrollToBottom();
    SetShapeCounter("2000");
    Refresh();
    EXPECT_NEAR(list().normalizedPosition().y, 1, 1e-4f) << "the new reset comes into view";
    EXPECT_TRUE(area.button->interactable);

    // The progress is still full at this refresh, but it was full at the last one too, so the list
    // must stay where the player put it.
    ScrollToBottom();
    Refresh();
    EXPECT_NEAR(list().normalizedPosition().y, 0, 1e-4f) << "only the transition scrolls";
    EXPECT_TRUE(area.button->interactable);
    EXPECT_FALSE(Reset("blocks-shape").button->interactable) << "the shape needs the arena at 30";
}

TEST_F(ShopItemResetTest, CancellingTheConfirmationChangesNothing)
{
    SetShapeCounter("2000");
    SetBalance("777");
    // Levels above 1 and a balance above 0, so that a reset run in spite of the cancel would show
    // in the final checks.
    SetLevel("balls-nb", 5);
    SetLevel("diamond-nb", 3);
    BootScene(false);
    ShopItemReset& area = Reset("area-size");
    ASSERT_TRUE(area.button->Click());
    ASSERT_TRUE(confirmation().gameObject().activeSelf());
    EXPECT_EQ(confirmation().textTitle->text, "Reset");
    EXPECT_EQ(confirmation().textDescription->text, DataManager::irAreaSize().popupDesc);

    ASSERT_TRUE(confirmation().buttonCancel->Click());
    EXPECT_FALSE(confirmation().gameObject().activeSelf());
    EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 1);
    EXPECT_EQ(DataManager::iBallsNb().GetLevel(), 5);
    EXPECT_EQ(DataManager::iDiamondNb().GetLevel(), 3);
    EXPECT_EQ(DataManager::GetCoins(), 777u);
}

// The ball count proves the order: it restarts at the arena level and ends at 2, not 1, so the
// arena must be raised before the rows are reset.
TEST_F(ShopItemResetTest, ConfirmingRaisesTheResetThenResetsUpgradesAndBalance)
{
    SetShapeCounter("2000");
    SetBalance("777");
    SetLevel("balls-nb", 5);
    SetLevel("diamond-nb", 3);
    BootScene(false);
    ASSERT_TRUE(Reset("area-size").button->Click());
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 2);
    EXPECT_EQ(DataManager::iBallsNb().GetLevel(), 2) << "rows that restart at the arena level";
    EXPECT_EQ(DataManager::iDiamondNb().GetLevel(), 1);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 2000u) << "the arena reset keeps the shape counter";

    Refresh();
    // The counter kept its 2000 coins, which is only 2000 / 32000 = 0.0625 of the next goal.
    EXPECT_FALSE(Reset("area-size").button->interactable) << "the next arena level needs 32000";
    EXPECT_EQ(Reset("area-size").textValue->text, "2x");
}

TEST_F(ShopItemResetTest, AtItsLastLevelAResetIsNeverOfferedWhateverItsProgress)
{
    SetLevel("area-size", 30);
    // Fits an unsigned 64-bit integer but not a signed one, so the text has to be read back as
    // unsigned.
    SetShapeCounter("18000000000000000000");
    BootScene(false);
    ScrollToBottom();
    Refresh();
    EXPECT_GE(Reset("area-size").sliderNext->value(), 1.0f);
    EXPECT_FALSE(Reset("area-size").button->interactable);
    EXPECT_TRUE(Reset("blocks-shape").button->interactable) << "the shape reset is what remains";

    // A confirmation left over from before the last level raises nothing.
    SetLevel("blocks-shape", 6);
    // Calls the handler directly, so the button's state has no say, and the last-level rule has to
    // hold when the confirmation is accepted.
    Reset("blocks-shape").OnClick();
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_EQ(DataManager::irBlocksShape().GetLevel(), 6);
    EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 30) << "the reset's procedure did not run";
}

TEST_F(ShopItemResetTest, ARowTakesItsResetsColourAndKeepsTheTemplatesOtherTints)
{
    BootScene(false);
    // Builds a separate copy of the prefab, because the rows in the scene already carry their own
    // colours. The lambda returns the colour block by value, so it outlives that copy.
    const engine::ColorBlock templateColors = [] {
        auto t = engine::Resources::Load<engine::Template>("Prefabs/Shop/ShopItemReset");
        auto copy = t->build();
        return copy->GetComponent<ShopItemReset>()->button->colors;
    }();
    for (const ShopResetDB* db : {&DataManager::irAreaSize(), &DataManager::irBlocksShape()}) {
        const ShopItemReset& row = Reset(db->key);
        const engine::ColorBlock& c = row.button->colors;
        EXPECT_EQ(c.normalColor, db->color) << db->key;
        EXPECT_EQ(c.highlightedColor, db->color);
        // The pressed tint is the reset's own colour at half alpha; the tints compared below with
        // templateColors must come through from the prefab unchanged.
        EXPECT_EQ(c.pressedColor, db->color.WithAlpha(0.5f));
        EXPECT_EQ(c.selectedColor, templateColors.selectedColor);
        EXPECT_EQ(c.disabledColor, templateColors.disabledColor);
        EXPECT_EQ(c.colorMultiplier, templateColors.colorMultiplier);
        EXPECT_EQ(c.fadeDuration, templateColors.fadeDuration);
        EXPECT_EQ(row.sliderFill->color, db->color);
        EXPECT_EQ(row.sliderNextFill->color, db->color);
        EXPECT_EQ(row.textName->text, db->name);
    }
    // One literal colour, since the loop compares rows with the catalogue and would not notice a
    // wrong colour in the catalogue itself.
    EXPECT_EQ(Reset("area-size").button->colors.normalColor, Utils::StringToColor("#ffab26"));
}

TEST_F(ShopItemResetTest, TheHelpButtonShowsTheResetsHelpText)
{
    BootScene(false);
    ASSERT_TRUE(Reset("blocks-shape").buttonHelp->Click());
    EXPECT_TRUE(alert().gameObject().activeSelf());
    EXPECT_EQ(alert().title->text, "Reset");
    EXPECT_EQ(alert().text->text, DataManager::irBlocksShape().help);
}

} // namespace
} // namespace Brevane::testing
