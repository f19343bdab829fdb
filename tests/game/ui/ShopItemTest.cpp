/*
 * Checks the shop rows: when they can be bought or offer a video, what a purchase costs and gives,
 * and what their texts, bar and sounds show. The tests put balance, levels, day and video
 * readiness in place and then refresh, because an already shown row takes such changes over only
 * at a refresh. A click goes through the row to the stored level and coins, which are read back
 * through DataManager and the row's ShopDB entry. Bulk purchases are compared with a sum of the
 * single level prices.
 */
#include "UiFixture.h"

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "progress/BulkPurchase.h"
#include "progress/DataManager.h"
#include "progress/ShopDB.h"

#include <cstdint>
#include <string>

namespace Brevane::testing {
namespace {

class ShopItemTest : public UiTest {};

// One state and the two buttons expected from it. The balance is text, which lets it hold the full
// unsigned 64-bit range; shape is the level of \"blocks-shape\", which multiplies some prices.
struct ButtonCase {
    const char* what;
    const char* key;
    const char* balance;
    int level;
    int shape;
    bool videoReady;
    bool buy;
    bool video;
};

TEST_F(ShopItemTest, BuyAndVideoButtonsFollowBalancePriceLevelAndVideoReadiness)
{
    BootScene(true);
    // "balls-speed" costs 50 x level^2 x M, "blocks-health" 10 x level^2 x M; "rocket-nb" stops
    // at level 4 and is day-locked, which the buttons do not show.
    const ButtonCase cases[] = {
        {"exactly the price", "balls-speed", "50", 1, 1, true, true, false},
        {"one coin short, video ready", "balls-speed", "49", 1, 1, true, false, true},
        {"one coin short, no video", "balls-speed", "49", 1, 1, false, false, false},
        {"price at level 3", "balls-speed", "449", 3, 1, false, false, false},
        {"rich at the last level", "balls-speed", "100000000", 101, 1, true, false, false},
        {"poor at the last level", "rocket-nb", "0", 4, 1, true, false, false},
        {"day-locked but affordable", "rocket-nb", "1000000", 1, 1, false, true, false},
        {"day-locked, video ready", "rocket-nb", "0", 1, 1, true, false, true},
        {"price times the shape multiplier", "blocks-health", "99", 1, 2, false, false, false},
        {"largest balance", "blocks-health", "18446744073709551615", 1, 6, false, true, false},
    };
    // Buying needs a level left and a balance of at least the price; the video needs a level left,
    // a ready video and a balance below the price. So 449 at level 3 is one short of 50 x 3 x 3 =
    // 450, and at the last level both buttons stay off. Shape level 2 multiplies by 10, so
    // \"blocks-health\" costs 100 and 99 is not enough.
    for (const ButtonCase& c : cases) {
        SetBalance(c.balance);
        SetLevel(c.key, c.level);
        // Set in each case, as the cases share one scene and a raised shape level would change
        // later prices.
        SetLevel("blocks-shape", c.shape);
        ads.videoReady = c.videoReady;
        // Must come after all four changes, because the buttons are read straight afterwards.
        Refresh();
        const ShopItem& row = Upgrade(c.key);
        EXPECT_EQ(row.button->interactable, c.buy) << c.what;
        EXPECT_EQ(row.buttonVideo->interactable, c.video) << c.what;
    }
}

TEST_F(ShopItemTest, BuyingWithExactlyThePriceRaisesTheLevelAndLeavesNothing)
{
    // Balance, level and total are stored before the boot, so the row shows them without a
    // refresh.
    SetBalance("450");
    SetLevel("balls-speed", 3);
    // Differs from the balance so that a purchase taken from the wrong entry would show.
    engine::PlayerPrefs::SetString("COINSTOTAL1", "5000");
    BootScene(false);
    ShopItem& row = Upgrade("balls-speed");
    EXPECT_EQ(row.textCoins->text, "450");

    ASSERT_TRUE(row.button->Click());
    EXPECT_EQ(DataManager::iBallsSpeed().GetLevel(), 4);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 5000u) << "spending leaves the lifetime total";

    // The button and the price text catch up here: with 0 coins left the next level is out of
    // reach.
    Refresh();
    EXPECT_FALSE(row.button->interactable);
    EXPECT_EQ(row.textCoins->text, "800") << "the next level's price, 50 x 4 x 4";
    EXPECT_FALSE(row.button->Click());
    EXPECT_EQ(DataManager::iBallsSpeed().GetLevel(), 4);
}

TEST_F(ShopItemTest, AClickThatNoLongerAffordsThePriceBuysNothing)
{
    SetBalance("50");
    BootScene(false);
    ShopItem& row = Upgrade("balls-speed");
    // Establishes that the button was enabled for 50 coins. No refresh follows the drop to 49, so
    // it stays enabled and the row itself has to compare balance and price again at the click.
    ASSERT_TRUE(row.button->interactable);
    // Spent elsewhere since the last refresh.
    SetBalance("49");
    row.button->Click();
    EXPECT_EQ(DataManager::iBallsSpeed().GetLevel(), 1);
    EXPECT_EQ(DataManager::GetCoins(), 49u);
}

// The lock counts whole days from the first day of play: 22 + 7 = 29 opens the rockets and 22 + 3
// = 25 the red balls, and the day before still says 1. A null alert in a case means the purchase
// goes through.
TEST_F(ShopItemTest, ADayLockedRowAlertsWithTheDaysLeftUntilItsDayThenBuys)
{
    // The first day of play is 22 December; red balls open after 3 days, rockets after 7.
    struct Case {
        const char* key;
        int day;
        const char* alert;
    };
    const Case cases[] = {
        {"rocket-nb", 22, "Please wait 7 days to unlock it."},
        {"rocket-nb", 28, "Please wait 1 days to unlock it."},
        {"rocket-nb", 29, nullptr},
        {"ballsred-nb", 24, "Please wait 1 days to unlock it."},
        {"ballsred-nb", 25, nullptr},
    };
    SetBalance("5000000");
    BootScene(false);
    for (const Case& c : cases) {
        platform.SetToday({2026, 12, c.day});
        // Both levels and the balance are put back because the unlocked cases buy a level and
        // spend coins.
        SetLevel("rocket-nb", 1);
        SetLevel("ballsred-nb", 1);
        SetBalance("5000000");
        // An alert left open by the case before would make an unlocked purchase look refused.
        alert().Hide();
        Refresh();
        ShopItem& row = Upgrade(c.key);
        // Read before the click, since buying raises the level and with it the price this returns.
        const std::uint64_t price = row.db()->GetCoins();
        ASSERT_TRUE(row.button->Click()) << c.key << " on day " << c.day << ": affordable, so clickable";
        if (c.alert != nullptr) {
            EXPECT_TRUE(alert().gameObject().activeSelf()) << c.key << " on day " << c.day;
            EXPECT_EQ(alert().title->text, "Lock");
            EXPECT_EQ(alert().text->text, c.alert);
            EXPECT_EQ(row.db()->GetLevel(), 1);
            EXPECT_EQ(DataManager::GetCoins(), 5000000u) << "nothing is spent";
        } else {
            EXPECT_FALSE(alert().gameObject().activeSelf()) << c.key << " on day " << c.day;
            EXPECT_EQ(row.db()->GetLevel(), 2);
            EXPECT_EQ(DataManager::GetCoins(), 5000000u - price);
        }
    }
}

TEST_F(ShopItemTest, AWatchedVideoGivesExactlyOneLevelForNothingEvenOnADayLockedRow)
{
    BootScene(true);
    ads.videoReady = true;
    Refresh();
    ShopItem& row = Upgrade("rocket-nb");
    ASSERT_TRUE(row.buttonVideo->Click());
    EXPECT_EQ(ads.shows, 1);
    EXPECT_EQ(row.db()->GetLevel(), 1) << "nothing before the video ends";
    // True reports a video watched to its end; only this call gives the level, not the showing.
    ads.Close(true);
    EXPECT_EQ(row.db()->GetLevel(), 2);
    // The level was free: the player had no coins before and has none now.
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_FALSE(alert().gameObject().activeSelf()) << "the day lock is not consulted";

    ads.videoReady = true;
    Refresh();
    ASSERT_TRUE(row.buttonVideo->Click());
    ads.Close(false);
    EXPECT_EQ(row.db()->GetLevel(), 2) << "a video closed early gives nothing";
}

TEST_F(ShopItemTest, WithoutAnAdServiceNoVideoIsOfferedAndAVideoClickChangesNothing)
{
    BootScene(false);
    ShopItem& row = Upgrade("balls-speed");
    EXPECT_FALSE(row.buttonVideo->interactable);
    // Called directly because Click on the disabled button would never reach the handler; the
    // handler must cope without an ad service on its own.
    row.OnClickVideo();
    EXPECT_EQ(row.db()->GetLevel(), 1);
}

// The bar measures progress from the first level's value to the last one's, not the size of the
// value. Level 51 of \"balls-speed\" is 50 of 100 steps, so 0.5, while the falling spawn interval
// still runs from 0 to 1.
TEST_F(ShopItemTest, TheBarFillsAsThePlayerUpgradesWhicheverWayTheValueGoes)
{
    struct Case {
        const char* key;
        int level;
        float fill;
    };
    // The spawn interval falls from 2 s to about 0.031 s over its 82 levels.
    const Case cases[] = {
        {"balls-spawn", 1, 0},     {"balls-spawn", 82, 1},  {"balls-speed", 1, 0},
        {"balls-speed", 51, 0.5f}, {"balls-speed", 101, 1},
    };
    BootScene(false);
    for (const Case& c : cases) {
        SetLevel(c.key, c.level);
        Refresh();
        EXPECT_NEAR(Upgrade(c.key).slider->normalizedValue(), c.fill, 1e-4f) << c.key << " at level " << c.level;
    }
    const ShopItem& spawn = Upgrade("balls-spawn");
    // \"Min\" is the value at the first level and \"max\" that at the last, so here the larger
    // number stands on the min side.
    EXPECT_EQ(spawn.textMin->text, "2.000s");
    EXPECT_EQ(spawn.textMax->text, "0.031s");
}

TEST_F(ShopItemTest, ARowShowsItsUpgradeAndFollowsTheShapeMultiplier)
{
    BootScene(false);
    const ShopItem& health = Upgrade("blocks-health");
    const ShopDB& db = DataManager::iBlocksHealth();
    EXPECT_EQ(health.textName->text, "Value of blocks");
    EXPECT_EQ(health.image->sprite, db.sprite);
    EXPECT_EQ(health.textMin->text, "$1");
    EXPECT_EQ(health.textValue->text, "$1 \u2192 $2") << "what the next level gives";
    EXPECT_EQ(health.textCoins->text, "10");

    // Shape level 2 brings a multiplier of 10. At health level 3 the value is 3 x 10 = 30, the
    // next one 40, and the price 10 x 3 x 3 x 10 = 900.
    SetLevel("blocks-shape", 2);
    SetLevel("blocks-health", 3);
    Refresh();
    EXPECT_EQ(health.textMin->text, "$10") << "multiplied rows take the new multiplier at the next refresh";
    EXPECT_EQ(health.textMax->text, "$5.0K");
    EXPECT_EQ(health.textValue->text, "$30 \u2192 $40");
    EXPECT_EQ(health.textCoins->text, "900");
    // The slider's range is multiplied as well, from 500 to 5000; otherwise the bar would be
    // measured against the old range.
    EXPECT_FLOAT_EQ(health.slider->maxValue(), 5000);
    EXPECT_EQ(Upgrade("balls-speed").textMin->text, "500m/s") << "other rows keep their values";
}

} // namespace
} // namespace Brevane::testing

namespace Brevane::testing {
namespace {

// The prices of levels `from` to `to` - 1 of `db`, as the catalogue gives them one by one.
std::uint64_t PriceTable(const ShopDB& db, int from, int to)
{
    std::uint64_t sum = 0;
    // The price of a level is what leaving it costs, so `to` is not counted. For \"balls-speed\"
    // from 1 to 4 the sum is 50 + 200 + 450 = 700, and equal bounds give 0.
    for (int level = from; level < to; ++level) {
        sum += db.GetCoinsByLevel(level);
    }
    return sum;
}

// levelAfter is the level expected once the button is pressed; it equals level where nothing may
// be bought.
struct BulkCase {
    const char* what;
    const char* key;
    BulkPurchase::Mode mode;
    int level;
    std::uint64_t balance;
    bool dayLocked;
    int levelAfter;
};

TEST_F(ShopItemTest, TheBulkSwitchBuysLevelByLevelUnderTheSingleRulesAndShowsTheSum)
{
    using Mode = BulkPurchase::Mode;
    // balls-speed costs 50 x level^2 and stops at level 101; rocket-nb costs 1,000,000 x level^2,
    // stops at level 4 and is locked for its first 7 days.
    const BulkCase cases[] = {
        {"x1 is today's single purchase", "balls-speed", Mode::One, 1, 1'000'000, false, 2},
        {"x10 buys ten levels when rich", "balls-speed", Mode::Ten, 1, 1'000'000, false, 11},
        {"x10 buys what the balance covers", "balls-speed", Mode::Ten, 1, 700, false, 4},
        {"x10 one coin short of the third level", "balls-speed", Mode::Ten, 1, 699, false, 3},
        {"x10 stops at the last level", "balls-speed", Mode::Ten, 95, 100'000'000, false, 101},
        {"max buys as many as the balance allows", "balls-speed", Mode::Max, 1, 700, false, 4},
        {"max stops at the last level", "rocket-nb", Mode::Max, 2, 100'000'000, false, 4},
        {"max at the last level buys nothing", "rocket-nb", Mode::Max, 4, 100'000'000, false, 4},
        {"the day lock holds for x10", "rocket-nb", Mode::Ten, 1, 100'000'000, true, 1},
        {"the day lock holds for max", "rocket-nb", Mode::Max, 1, 100'000'000, true, 1},
    };
    // With 700 coins the levels cost 50, 200 and 450, which ends at level 4 with nothing left.
    // With 699 only 449 remain after two levels, so the purchase stops at level 3. From 95, ten
    // levels would pass the end, so only six are bought.
    for (const BulkCase& c : cases) {
        // Each case starts from a new engine and an empty store, so no level, balance or start day
        // carries over from the case before.
        engine.reset();
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::PlayerPrefs::SetInt("LEVEL1", 2);
        engine::PlayerPrefs::SetInt("VERSION1", DataManager::CURRENT_VERSION);
        if (!c.dayLocked) {
            // A start day this far back puts the lock periods behind the player. Without it, play
            // begins on the day of the boot and the lock of \"rocket-nb\" holds.
            engine::PlayerPrefs::SetString("DAYSTART1", "2000-01-01");
        }
        SetBalance(std::to_string(c.balance));
        SetLevel(c.key, c.level);
        BootScene(false);
        // The mode changes both the price and the offered count, so the refresh has to come after
        // it.
        menu().SetBulkMode(c.mode);
        Refresh();
        ShopItem& row = Upgrade(c.key);
        const ShopDB& db = *row.db();
        // Worked out from the case and not from the row, so the expected price, label and balance
        // do not depend on the code under test.
        const int bought = c.dayLocked ? 0 : c.levelAfter - c.level;
        // With nothing to buy now the button shows the next level's price.
        const std::uint64_t shown = bought == 0 ? db.GetCoinsByLevel(c.level) : PriceTable(db, c.level, c.levelAfter);
        // The buttons do not show the day lock, so a locked row would still offer levels that the
        // click refuses; its texts are left out here.
        if (!c.dayLocked) {
            EXPECT_EQ(row.textCoins->text, Utils::DisplayNumber(shown, "N")) << c.what;
            EXPECT_EQ(row.button->interactable, bought > 0) << c.what;
        }
        // The button says how many levels it gives, and the value says where they lead; with
        // none affordable, the next level; at the last level, nothing more.
        const int offered = bought > 0 ? bought : (c.level < db.maxLevel ? 1 : 0);
        const std::string levels =
            row.button->gameObject().Find(ShopItem::LEVELS_NAME)->GetComponent<engine::Text>()->text;
        const std::string now = db.Display(db.GetValueByLevel(c.level, true));
        if (!c.dayLocked) {
            // The label is \"+3\" for three levels, \"+1\" when the next level is merely out of
            // reach, and empty at the last level.
            EXPECT_EQ(levels, offered > 0 ? "+" + std::to_string(offered) : "") << c.what;
            EXPECT_EQ(row.textValue->text,
                      offered > 0 ? now + " \u2192 " + db.Display(db.GetValueByLevel(c.level + offered, true)) : now)
                << c.what;
        }
        // Called directly so that the cases with a disabled button reach the handler too; it has
        // to refuse them itself.
        row.OnClick();
        EXPECT_EQ(db.GetLevel(), c.levelAfter) << c.what;
        // When nothing is bought the sum is empty and the full balance must remain.
        EXPECT_EQ(DataManager::GetCoins(), c.balance - PriceTable(db, c.level, c.level + bought)) << c.what;
        // Only the day lock raises the alert; a press at the last level buys nothing without one.
        EXPECT_EQ(alert().gameObject().activeSelf(), c.dayLocked) << c.what;
    }
}

TEST_F(ShopItemTest, TheBulkSwitchCyclesItsModesAndTheVideoStillGivesOneLevel)
{
    BootScene(true);
    ASSERT_NE(menu().bBulk, nullptr);
    // Gives the name of the first label that is active, or an empty string when none is, which
    // then fails the comparison with a name.
    const auto shownLabel = [this] {
        for (const char* name : CanvasMenu::BULK_LABELS) {
            if (menu().bBulk->gameObject().Find(name)->activeSelf()) {
                return std::string(name);
            }
        }
        return std::string();
    };
    EXPECT_EQ(menu().bulkMode(), BulkPurchase::Mode::One);
    EXPECT_EQ(shownLabel(), "labelOne");
    ASSERT_TRUE(menu().bBulk->Click());
    EXPECT_EQ(menu().bulkMode(), BulkPurchase::Mode::Ten);
    EXPECT_EQ(shownLabel(), "labelTen");
    ASSERT_TRUE(menu().bBulk->Click());
    EXPECT_EQ(shownLabel(), "labelMax");
    // The third press wraps around to the single mode.
    ASSERT_TRUE(menu().bBulk->Click());
    EXPECT_EQ(menu().bulkMode(), BulkPurchase::Mode::One);

    // Max is the mode in which a video that followed the switch would give the most; it must still
    // lift the level only from 1 to 2.
    menu().SetBulkMode(BulkPurchase::Mode::Max);
    ads.videoReady = true;
    Refresh();
    ShopItem& row = Upgrade("balls-speed");
    ASSERT_TRUE(row.buttonVideo->Click());
    ads.Close(true);
    EXPECT_EQ(row.db()->GetLevel(), 2);
}

} // namespace
} // namespace Brevane::testing

namespace Brevane::testing {
namespace {

// Counts the recorded events of that name since the mixer was last cleared; entries of other kinds
// are passed over.
int Fired(const platform::RecordingMixer& mixer, const std::string& name)
{
    int n = 0;
    for (const auto& e : mixer.Entries(platform::RecordingMixer::Kind::Event)) {
        n += e.name == name ? 1 : 0;
    }
    return n;
}

TEST_F(ShopItemTest, APurchaseAndAWatchedVideoEachSoundTheirOwnEffect)
{
    // Enough for one purchase only: the first level costs 50 and the second 200, so the later
    // press finds 50 coins and must buy nothing.
    SetBalance("100");
    BootScene(true);
    ShopItem& row = Upgrade("balls-speed");
    // Drops what the boot recorded, so the counts cover the presses below alone.
    mixer->Clear();
    ASSERT_TRUE(row.button->Click());
    EXPECT_EQ(Fired(*mixer, "Purchase"), 1);
    // Goes past the button to the handler, which has to stay silent by itself when the coins do
    // not suffice.
    row.OnClick();
    EXPECT_EQ(Fired(*mixer, "Purchase"), 1) << "a press that buys nothing is silent";

    ads.videoReady = true;
    Refresh();
    ASSERT_TRUE(row.buttonVideo->Click());
    ads.Close(false);
    EXPECT_EQ(Fired(*mixer, "Reward"), 0) << "a video closed early rewards nothing";
    // Showing used the loaded video up: the next one loads.
    ads.videoReady = true;
    Refresh();
    ASSERT_TRUE(row.buttonVideo->Click());
    ads.Close(true);
    // The count runs over both videos, so 1 means that only the one watched to its end was
    // sounded.
    EXPECT_EQ(Fired(*mixer, "Reward"), 1);
}

} // namespace
} // namespace Brevane::testing
