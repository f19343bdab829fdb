/*
 * Checks the two prestige steps, raising the arena and changing the block shape: when each is
 * earned, what it multiplies and what it resets. Progress follows from the shape coin counter, the
 * arena level and the shape multiplier, so the tests write those entries directly and read
 * PercentageLevel1 for the arena and PercentageLevel2 for the shape. A step takes two calls in
 * order, InscreaseLevel to raise the row's level and then cbOk to restart what the step costs.
 */
#include "ProgressTest.h"

#include "progress/DataManager.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Brevane {
namespace {

class PrestigeTest : public ProgressTest {
protected:
    // These setters write the stored entry directly and so bypass the limits of InscreaseLevel,
    // which lets a test start at any level, even one past the maximum.
    static void SetArena(int level) { engine::PlayerPrefs::SetInt("AREA-SIZE1", level); }
    static void SetShape(int level) { engine::PlayerPrefs::SetInt("BLOCKS-SHAPE1", level); }
    static void SetShapeCoins(std::uint64_t coins)
    {
        engine::PlayerPrefs::SetString("COINSSHAPE1", std::to_string(coins));
    }

    // A player well into the game: every upgrade at level 3, coins in all three counters.
    static void SetUpProgress()
    {
        for (const ShopDB* row : DataManager::ShopRows()) {
            for (int level = row->GetLevel(); level < 3; ++level) {
                // A failed assertion here returns only from this helper; the calling test goes on
                // with what was set up so far.
                ASSERT_TRUE(row->InscreaseLevel());
            }
        }
        engine::PlayerPrefs::SetInt("LEVEL1", 12);
        DataManager::AddCoins(250000);
    }
};

TEST_F(PrestigeTest, TheResetRowsHaveTheirFixedData)
{
    const ShopResetDB& area = DataManager::irAreaSize();
    EXPECT_EQ(area.key, "area-size");
    EXPECT_EQ(area.name, "Size of area");
    EXPECT_EQ(area.maxLevel, 30);
    EXPECT_EQ(area.color, Utils::StringToColor("#ffab26"));
    EXPECT_EQ(area.popupDesc, "You are going to increase area.\nThis will reset your items and current coins.");
    EXPECT_EQ(area.help, "Earn more coins with bigger area size.\n"
                         "To increase size, earn coins to complete bottom slider.");
    EXPECT_EQ(area.GetValueMinDisplay(), "1x");
    EXPECT_EQ(area.GetValueMaxDisplay(), "30x");

    const ShopResetDB& shape = DataManager::irBlocksShape();
    EXPECT_EQ(shape.key, "blocks-shape");
    EXPECT_EQ(shape.name, "Shape of blocks (x10 $)");
    EXPECT_EQ(shape.maxLevel, 6);
    EXPECT_EQ(shape.color, Utils::StringToColor("#f64743"));
    EXPECT_EQ(shape.popupDesc, "You are going to multiply the game's money by 10.\n"
                               "This will reset your items, the arena and your current coins.");
    EXPECT_EQ(shape.help, "Multiply by x10, x100, x1000,... all coins that you earn.\n"
                          "To change shape, increase the arena's size to x30 and complete it.");
    EXPECT_EQ(shape.GetValueMinDisplay(), "1x");
    EXPECT_EQ(shape.GetValueMaxDisplay(), "6x");
}

TEST_F(PrestigeTest, TheMultiplierIsTenToTheShapeLevelMinusOne)
{
    // Level 1 stands for 10^0, so the entry for a level sits at index level - 1.
    const std::uint64_t expected[] = {1, 10, 100, 1000, 10000, 100000};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        SetShape(level);
        EXPECT_EQ(Utils::GetBlocksShapeMultiply(), expected[level - 1]);
    }
    // The loop leaves the shape at 6, its maximum, so a further raise must report false and change
    // nothing.
    EXPECT_FALSE(DataManager::irBlocksShape().InscreaseLevel());
    EXPECT_EQ(DataManager::irBlocksShape().GetLevel(), 6);
}

TEST_F(PrestigeTest, AShapeLevelFromADamagedSaveCountsAsTheTopShape)
{
    // 40 is past the maximum of 6 and is treated as 6, giving 10^5. Taken literally it would ask
    // for 10^39, far beyond 64 bits.
    SetShape(40);
    EXPECT_EQ(Utils::GetBlocksShapeMultiply(), 100000u);
}

TEST_F(PrestigeTest, TheArenaIsEarnedAtTwoThousandTimesTheFourthPowerOfItsLevel)
{
    struct Case {
        int arena;
        std::uint64_t threshold;
    };
    // For example, arena 3 needs 2000 * 81 = 162000 coins and arena 29 needs 2000 * 707281 =
    // 1414562000.
    const Case cases[] = {{1, 2000}, {2, 32000}, {3, 162000}, {4, 512000}, {5, 1250000}, {29, 1414562000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        SetShapeCoins(c.threshold);
        SetArena(c.arena);
        EXPECT_FLOAT_EQ(DataManager::PercentageLevel1(), 1);
        // Raising the arena keeps the counter: the next level starts from this threshold.
        SetArena(c.arena + 1);
        EXPECT_FLOAT_EQ(DataManager::PercentageLevel1(), 0);
    }
}

TEST_F(PrestigeTest, ProgressIsTheShareOfTheWayBetweenThresholdsAndIsNotClamped)
{
    struct Case {
        int arena;
        std::uint64_t coins;
        float arenaProgress;
        float shapeProgress;
    };
    // Arena 2 runs from 2000 to 32000 coins, so 17000 is 15000 / 30000 = 0.5 of the way. Shape
    // progress adds the arenas already completed and divides by 30: (1 + 0.5) / 30. Arena progress
    // may pass 1, as 5000 / 2000 = 2.5 does, but counts there as 1 at most. Below the arena's
    // start it turns negative and is passed on as it is.
    const Case cases[] = {
        {1, 0, 0, 0},
        {1, 1000, 0.5f, 0.5f / 30},
        {1, 5000, 2.5f, 1.0f / 30},
        {2, 17000, 0.5f, 1.5f / 30},
        {2, 0, -2000.0f / 30000, (1 - 2000.0f / 30000) / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.arena) + ", " + std::to_string(c.coins));
        SetArena(c.arena);
        SetShapeCoins(c.coins);
        EXPECT_FLOAT_EQ(DataManager::PercentageLevel1(), c.arenaProgress);
        EXPECT_FLOAT_EQ(DataManager::PercentageLevel2(), c.shapeProgress);
    }
}

TEST_F(PrestigeTest, TheShapeIsEarnedExactlyAtTheTopArenaCompleted)
{
    // Shape 2 multiplies the thresholds by 10, so both rounds test the same point at a different
    // scale.
    for (int shape : {1, 2}) {
        SCOPED_TRACE(shape);
        SetShape(shape);
        SetArena(30);
        const std::uint64_t m = Utils::GetBlocksShapeMultiply();
        // 1620000000 is 2000 * 30^4, the threshold of the top arena. 100000 coins short of it, the
        // share must not round up to 1.
        SetShapeCoins((1620000000 - 100000) * m);
        EXPECT_LT(DataManager::PercentageLevel2(), 1);
        SetShapeCoins(1620000000 * m);
        // Compared exactly, since a value a rounding step below 1 would leave a completed arena
        // short of the shape.
        EXPECT_EQ(DataManager::PercentageLevel2(), 1.0f);
        SetShapeCoins(5000000000 * m);
        EXPECT_EQ(DataManager::PercentageLevel2(), 1.0f);
        EXPECT_FALSE(DataManager::irAreaSize().InscreaseLevel());
        EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 30);
    }
}

TEST_F(PrestigeTest, RaisingTheArenaRestartsTheUpgradesAndClearsOnlyTheBalance)
{
    SetUpProgress();
    SetArena(3);
    const ShopResetDB& area = DataManager::irAreaSize();
    ASSERT_TRUE(area.InscreaseLevel());
    area.cbOk();

    EXPECT_EQ(area.GetLevel(), 4);
    for (const ShopDB* row : DataManager::ShopRows()) {
        SCOPED_TRACE(row->key);
        // Rows marked resetLevelArea restart at the new arena level, 3 + 1 = 4, and the others at
        // 1.
        EXPECT_EQ(row->GetLevel(), row->resetLevelArea ? 4 : 1);
    }
    EXPECT_EQ(DataManager::iBlocksHealth().GetLevel(), 4);
    EXPECT_EQ(DataManager::iBallsNb().GetLevel(), 4);
    // Level 1 is restored by deleting the entry, not by writing 1.
    EXPECT_EQ(Raw("DIAMOND-NB1"), nullptr);
    EXPECT_EQ(Raw("ROCKET-NB1"), nullptr);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    // The shape counter survives because progress towards the next arena goes on from the same
    // coins.
    EXPECT_EQ(DataManager::GetCoinsShape(), 250000u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 250000u);
    EXPECT_EQ(DataManager::GetLevel(), 12);
    EXPECT_EQ(DataManager::irBlocksShape().GetLevel(), 1);
}

TEST_F(PrestigeTest, ChangingTheShapeRestartsArenaUpgradesAndBothCounters)
{
    SetUpProgress();
    SetArena(30);
    const ShopResetDB& shape = DataManager::irBlocksShape();
    ASSERT_TRUE(shape.InscreaseLevel());
    shape.cbOk();

    EXPECT_EQ(Utils::GetBlocksShapeMultiply(), 10u);
    EXPECT_EQ(DataManager::irAreaSize().GetLevel(), 1);
    EXPECT_EQ(Raw("AREA-SIZE1"), nullptr);
    for (const ShopDB* row : DataManager::ShopRows()) {
        SCOPED_TRACE(row->key);
        // With the arena back at 1, the rows that follow its level end at 1 like the rest.
        EXPECT_EQ(row->GetLevel(), 1);
    }
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 0u);
    // The lifetime total and the player's level survive even this larger reset.
    EXPECT_EQ(DataManager::GetCoinsTotal(), 250000u);
    EXPECT_EQ(DataManager::GetLevel(), 12);

    // The first arena threshold is now ten times higher.
    DataManager::AddCoins(20000);
    // The counter was cleared and AddCoins stores the amount as given, so 20000 meets 2000 * 10
    // exactly.
    EXPECT_FLOAT_EQ(DataManager::PercentageLevel1(), 1);
}

TEST_F(PrestigeTest, TheProgressFunctionsAreTheRowsCallbacks)
{
    SetShapeCoins(1000);
    EXPECT_FLOAT_EQ(DataManager::irAreaSize().cbPercentage(), 0.5f);
    EXPECT_FLOAT_EQ(DataManager::irBlocksShape().cbPercentage(), 0.5f / 30);
}

} // namespace
} // namespace Brevane
