/*
 * Checks the shop rows of DataManager against a hand-written catalogue, then checks the rules for
 * level, price, value and display that the rows share. A row keeps its level in the preferences
 * store and works out value and price from it, so the tests write levels straight into the store
 * or raise them with InscreaseLevel and read the results back. The stored BLOCKS-SHAPE1 level acts
 * on all of this as a multiplier of 10 to the power of level minus 1. Expected figures assume
 * shape level 1 unless a test sets another.
 */
#include "ProgressTest.h"

#include "engine/Resources.h"
#include "progress/DataManager.h"
#include "progress/RowKey.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Brevane {
namespace {

// The inherited Raw, RawInt and ClearStore work on the store itself, so a test can tell what is
// saved from what a row reports.
class ShopDBTest : public ProgressTest {
protected:
    // Writes the level directly, with no reset of the other rows. Level 2 multiplies by 10, level
    // 3 by 100 and level 6 by 100000.
    static void SetShapeLevel(int level) { engine::PlayerPrefs::SetInt("BLOCKS-SHAPE1", level); }
};

struct CatalogueRow {
    // Holds the accessor's address, so filling the static table calls nothing in DataManager; the
    // row is fetched when a test runs.
    const ShopDB& (*row)();
    const char* key;
    const char* name;
    bool multiply;
    std::uint64_t price;
    float atLevel1;
    float atMaxLevel;
    // For a row with a fixed step this is (last value - first value) / step + 1. balls-speed goes
    // from 500 to 3000 in steps of 25, which gives 101 levels.
    int maxLevel;
    bool resetLevelArea;
    const char* endSymbole;
    const char* displayValue;
    int daysUnlock;
};

// The catalogue in the order it is built.
const CatalogueRow CATALOGUE[] = {
    {&DataManager::iBlocksHealth, "blocks-health", "Value of blocks", true, 10, 1, 500, 500, true, "", "C", 0},
    {&DataManager::iBallsNb, "balls-nb", "Number of balls", false, 30, 0, 100, 101, true, "", "", 0},
    {&DataManager::iBallsSpeed, "balls-speed", "Speed of balls", false, 50, 500, 3000, 101, true, "m/s", "", 0},
    {&DataManager::iBallsSpawn, "balls-spawn", "Spawn interval of balls", false, 30, 2, 0.0313792f, 82, true, "s", "N3",
     0},
    {&DataManager::iBallsPower, "balls-power", "Power of balls", true, 15, 1, 500, 500, true, "", "", 0},
    {&DataManager::iAreaSpeed, "area-speed", "Speed of area", false, 5, 10, 100, 361, true, "", "", 0},
    {&DataManager::iRotationSpeed, "rotation-speed", "Speed of rotation", false, 20, 1, 50, 99, true, "deg/s", "", 0},
    {&DataManager::iDiamondNb, "diamond-nb", "Number of diamonds", false, 750, 0, 150, 151, false, "", "", 0},
    {&DataManager::iDiamondDollar, "diamond-dollar", "Value of diamonds", true, 1000, 100, 20000, 200, false, "", "C",
     0},
    {&DataManager::iFingerSize, "finger-size", "Size of fingers", false, 50, 1, 50, 197, true, "x", "", 0},
    {&DataManager::iFingerPower, "finger-power", "Power of fingers", true, 20, 1, 200, 200, true, "", "", 0},
    {&DataManager::iBallsRedNb, "ballsred-nb", "Number of red balls", false, 100000, 0, 10, 11, false, "", "", 3},
    {&DataManager::iRocketNb, "rocket-nb", "Number of rockets", false, 1000000, 0, 3, 4, false, "", "", 7},
};

TEST_F(ShopDBTest, EveryRowHasItsFixedDataMaxLevelAndBasePriceOnAFreshInstall)
{
    // Fatal on a mismatch, because the loop indexes ShopRows with the catalogue's positions.
    ASSERT_EQ(DataManager::ShopRows().size(), std::size(CATALOGUE));
    for (std::size_t i = 0; i < std::size(CATALOGUE); ++i) {
        const CatalogueRow& expected = CATALOGUE[i];
        const ShopDB& row = expected.row();
        SCOPED_TRACE(expected.key);
        // Compares addresses: the list and the accessor must hand out the same object, at the same
        // position.
        EXPECT_EQ(DataManager::ShopRows()[i], &row) << "built out of order";
        EXPECT_EQ(row.key, expected.key);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.multiply, expected.multiply);
        EXPECT_EQ(row.coins, expected.price);
        EXPECT_EQ(row.maxLevel, expected.maxLevel);
        EXPECT_EQ(row.resetLevelArea, expected.resetLevelArea);
        EXPECT_EQ(row.endSymbole, expected.endSymbole);
        EXPECT_EQ(row.displayValue, expected.displayValue);
        EXPECT_EQ(row.daysUnlock, expected.daysUnlock);
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(row.mode, expected.key == std::string("balls-spawn") ? ShopDB::Mode::Exp : ShopDB::Mode::Default);

        EXPECT_EQ(row.GetLevel(), 1);
        EXPECT_EQ(row.GetCoins(), expected.price);
        EXPECT_FLOAT_EQ(row.GetValue(), expected.atLevel1);
        EXPECT_FLOAT_EQ(row.GetValueMin(), expected.atLevel1);
        // The tolerance matters for the small spawn interval, whose expected value is rounded.
        // Near 20000 neighbouring floats lie about 0.002 apart, so for the large values this
        // amounts to equality.
        EXPECT_NEAR(row.GetValueMax(), expected.atMaxLevel, 1e-6f);
    }
}

TEST_F(ShopDBTest, EachRowKeepsItsLevelUnderItsUpperCasedKeyWithTheSuffix)
{
    for (const CatalogueRow& expected : CATALOGUE) {
        SCOPED_TRACE(expected.key);
        // Built by hand and not with RowKey::Field, so the stored names are pinned independently:
        // blocks-health must be found under BLOCKS-HEALTH1. A changed name would lose the levels
        // in existing saves.
        std::string storedKey = expected.key;
        for (char& c : storedKey) {
            // std::toupper is undefined for negative values other than EOF, and a plain char may
            // be negative, hence the cast.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        storedKey += "1";
        EXPECT_TRUE(expected.row().InscreaseLevel());
        EXPECT_EQ(RawInt(storedKey), 2);
        EXPECT_EQ(expected.row().GetLevel(), 2);
    }
}

TEST_F(ShopDBTest, ThePriceGrowsWithTheSquareOfTheLevel)
{
    // The price is the base price times the level squared: 10 * 1, 10 * 4 and 10 * 9 for levels 1
    // to 3.
    const ShopDB& row = DataManager::iBlocksHealth();
    EXPECT_EQ(row.GetCoins(), 10u);
    ASSERT_TRUE(row.InscreaseLevel());
    EXPECT_EQ(row.GetCoins(), 40u);
    ASSERT_TRUE(row.InscreaseLevel());
    EXPECT_EQ(row.GetCoins(), 90u);
    // The max of this row is 500, so 499 is the last level from which it can be raised. Its price
    // is 2490010.
    EXPECT_EQ(row.GetCoinsByLevel(499), 10u * 499 * 499);
}

TEST_F(ShopDBTest, ARowCannotBeRaisedPastItsMaxLevel)
{
    const ShopDB& rockets = DataManager::iRocketNb();
    // One below the max of 4, so exactly one raise is left.
    engine::PlayerPrefs::SetInt("ROCKET-NB1", 3);
    EXPECT_TRUE(rockets.InscreaseLevel());
    EXPECT_EQ(rockets.GetLevel(), 4);
    EXPECT_FALSE(rockets.InscreaseLevel());
    EXPECT_EQ(rockets.GetLevel(), 4);

    // A stored level above the max reads as the max, stays stored and is not raised.
    engine::PlayerPrefs::SetInt("ROCKET-NB1", 9);
    EXPECT_EQ(rockets.GetLevel(), 4);
    EXPECT_FALSE(rockets.InscreaseLevel());
    EXPECT_EQ(RawInt("ROCKET-NB1"), 9);
    EXPECT_FLOAT_EQ(rockets.GetValue(), rockets.GetValueMax());
}

// A damaged or edited save may hold any level; the game builds from the row's top one at most.
TEST_F(ShopDBTest, EveryRowReadsAStoredLevelAboveItsMaxAsTheMaxAndKeepsWhatIsStored)
{
    // The largest int would overflow if anything were added to it before the clamp; 5000 is simply
    // above the top level of each row.
    for (const int stored : {std::numeric_limits<int>::max(), 5000}) {
        for (const ShopDB* row : DataManager::ShopRows()) {
            SCOPED_TRACE(row->key + " at " + std::to_string(stored));
            const std::string field = RowKey::Field(row->key) + "1";
            engine::PlayerPrefs::SetInt(field, stored);
            EXPECT_EQ(row->GetLevel(), row->maxLevel);
            EXPECT_FLOAT_EQ(row->GetValue(), row->GetValueMax());
            EXPECT_EQ(row->GetCoins(), row->GetCoinsByLevel(row->maxLevel));
            EXPECT_EQ(RawInt(field), stored);
        }
        // The reset rows are a separate type and not in ShopRows, so they are listed by hand.
        // Their prices are not compared here.
        for (const ShopResetDB* row : {&DataManager::irAreaSize(), &DataManager::irBlocksShape()}) {
            SCOPED_TRACE(row->key + " at " + std::to_string(stored));
            const std::string field = RowKey::Field(row->key) + "1";
            engine::PlayerPrefs::SetInt(field, stored);
            EXPECT_EQ(row->GetLevel(), row->maxLevel);
            EXPECT_FLOAT_EQ(row->GetValue(), row->GetValueMax());
            EXPECT_EQ(RawInt(field), stored);
        }
    }
}

TEST_F(ShopDBTest, TheSpawnIntervalFallsTo82LevelsWithinItsLowerLimit)
{
    // Each level multiplies the interval by 0.95. Level 82 gives 2 * 0.95^81, about 0.0314, and
    // level 83 gives about 0.0298, which is under the limit of 0.03.
    const ShopDB& spawn = DataManager::iBallsSpawn();
    EXPECT_EQ(spawn.maxLevel, 82);
    EXPECT_GE(spawn.GetValueByLevel(82, true), 0.03f);
    EXPECT_LT(spawn.GetValueByLevel(83, true), 0.03f);
    EXPECT_EQ(spawn.GetValueMinDisplay(), "2.000s");
    EXPECT_EQ(spawn.GetValueMaxDisplay(), "0.031s");
}

TEST_F(ShopDBTest, TheShapeMultiplierScalesMultipliedValuesAndEveryPrice)
{
    // Multiplies by 10. blocks-health has multiply set, so its value goes from 1 to 10 and its
    // price from 10 to 100. balls-speed has not, so its value stays 500 while its price still goes
    // from 50 to 500.
    SetShapeLevel(2);
    EXPECT_FLOAT_EQ(DataManager::iBlocksHealth().GetValue(), 10);
    EXPECT_EQ(DataManager::iBlocksHealth().GetCoins(), 100u);
    EXPECT_EQ(DataManager::iBlocksHealth().GetValueDisplay(), "$10");
    EXPECT_FLOAT_EQ(DataManager::iBallsSpeed().GetValue(), 500);
    EXPECT_EQ(DataManager::iBallsSpeed().GetCoins(), 500u);
    // Passing false leaves the shape multiplier out, so level 3 gives 3 and not 30.
    EXPECT_FLOAT_EQ(DataManager::iBlocksHealth().GetValueByLevel(3, false), 3);

    // The highest price of the catalogue, at the top shape.
    SetShapeLevel(6);
    const ShopDB& rockets = DataManager::iRocketNb();
    // The last raise starts from level 3, so the price is 1000000 * 9 * 100000, or 900 billion.
    // The ull suffix keeps the expected product from being computed in a 32-bit int.
    EXPECT_EQ(rockets.GetCoinsByLevel(rockets.maxLevel - 1), 1000000ull * 9 * 100000);
}

TEST_F(ShopDBTest, ResetPutsArenaRowsAtTheArenaLevelAndTheOthersBackTo1)
{
    engine::PlayerPrefs::SetInt("AREA-SIZE1", 4);
    engine::PlayerPrefs::SetInt("BALLS-NB1", 9);
    engine::PlayerPrefs::SetInt("DIAMOND-NB1", 5);

    // balls-nb has resetLevelArea set and drops from 9 to the stored arena level 4. diamond-nb has
    // not, so its key is removed, and a missing key reads as level 1.
    DataManager::iBallsNb().Reset();
    DataManager::iDiamondNb().Reset();
    EXPECT_EQ(RawInt("BALLS-NB1"), 4);
    EXPECT_EQ(Raw("DIAMOND-NB1"), nullptr);
    EXPECT_EQ(DataManager::iDiamondNb().GetLevel(), 1);
}

TEST_F(ShopDBTest, ValuesDisplayInTheRowFormatWithTheUnit)
{
    struct Case {
        const ShopDB& (*row)();
        int level;
        int shape;
        const char* shown;
    };
    // Values are worked out before they are shortened: balls-power at level 500 and shape 3 is 500
    // * 100, shown as 50.0K, and diamond-dollar at level 200 and shape 6 is 20000 * 100000, shown
    // as $2.0B.
    const Case cases[] = {
        {&DataManager::iBallsSpeed, 3, 1, "550m/s"},
        {&DataManager::iBallsSpawn, 2, 1, "1.900s"},
        {&DataManager::iFingerSize, 2, 1, "1.25x"},
        {&DataManager::iRotationSpeed, 2, 1, "1.5deg/s"},
        {&DataManager::iBallsNb, 1, 1, "0"},
        {&DataManager::iAreaSpeed, 2, 1, "10.25"},
        {&DataManager::iBlocksHealth, 1, 1, "$1"},
        {&DataManager::iDiamondDollar, 1, 1, "$100"},
        {&DataManager::iFingerPower, 1, 1, "1"},
        {&DataManager::iBallsPower, 500, 3, "50.0K"},
        {&DataManager::iDiamondDollar, 200, 6, "$2.0B"},
        {&DataManager::iBlocksHealth, 15, 5, "$150.0K"},
    };
    for (const Case& c : cases) {
        const ShopDB& row = c.row();
        SCOPED_TRACE(row.key + " at level " + std::to_string(c.level));
        // Drops the levels raised by the previous case. The shape is set afterwards, because
        // clearing would wipe it too.
        ClearStore();
        SetShapeLevel(c.shape);
        for (int level = 1; level < c.level; ++level) {
            ASSERT_TRUE(row.InscreaseLevel());
        }
        EXPECT_EQ(row.GetValueDisplay(), c.shown);
    }
}

TEST_F(ShopDBTest, MaxLevelIsTheLastLevelWithinTheLimitAndAtMost1000)
{
    struct Case {
        ShopDB::Def def;
        int maxLevel;
    };
    // The limit itself still counts as a level. Doubling from 1 gives 512 at level 10 and 1024,
    // past 1000, at level 11; halving from 8 gives 8, 4, 2 and 1, so 4 levels. A step of 0 never
    // reaches the limit and stops at the cap of 1000, and a start already past the limit still
    // leaves one level.
    const Case cases[] = {
        {{.key = "doubling", .start = 1, .step = 2, .limit = 1000, .mode = ShopDB::Mode::Exp}, 10},
        {{.key = "halving", .start = 8, .step = 0.5f, .limit = 1, .mode = ShopDB::Mode::Exp}, 4},
        {{.key = "exact", .start = 0, .step = 1, .limit = 5}, 6},
        {{.key = "flat", .start = 3, .step = 0, .limit = 5}, 1000},
        {{.key = "beyond", .start = 10, .step = 1, .limit = 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def.key);
        EXPECT_EQ(ShopDB(c.def).maxLevel, c.maxLevel);
    }
}

TEST_F(ShopDBTest, TheIconIsTheShopSpriteNamedAfterTheKey)
{
    const auto icon = std::make_shared<engine::Sprite>();
    engine::Resources::Register<engine::Sprite>("Sprites/Shop/icon-test", icon);
    // Compares pointers, so the row must hold the registered sprite itself. A key with no sprite
    // gives null and not an error.
    EXPECT_EQ(ShopDB({.key = "icon-test"}).sprite, icon);
    EXPECT_EQ(ShopDB({.key = "icon-missing"}).sprite, nullptr);
    // Removed by hand so that this test leaves no registration behind.
    engine::Resources::Unregister("Sprites/Shop/icon-test");
}

} // namespace
} // namespace Brevane
