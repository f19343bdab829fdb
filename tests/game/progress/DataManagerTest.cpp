/*
 * Checks the saved coins, dates, level and flags of DataManager against the raw entries in the
 * preference store. Most tests seed or damage an entry through PlayerPrefs, call DataManager, then
 * compare both the returned value and what the store now holds. ProgressTest starts each test with
 * an empty in-memory store and 14 March 2026 as today, and loops that seed a store per row call
 * ClearStore so that one row cannot leak into the next. Coin amounts are stored as decimal text,
 * which is why damaged text is tested as closely as the arithmetic.
 */
#include "ProgressTest.h"

#include "engine/Debug.h"
#include "progress/DataManager.h"
#include "progress/SaveBackup.h"
#include "progress/StoredText.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace Brevane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The largest 64-bit amount, 18446744073709551615. Sums stop here, and a stored text one higher no
// longer reads as an amount.
constexpr std::uint64_t MAX_COINS = std::numeric_limits<std::uint64_t>::max();

class DataManagerTest : public ProgressTest {};

TEST_F(DataManagerTest, FreshInstallMigratesToVersion3AndReadsTheDefaults)
{
    // The capture has to exist before the call, because the expected line is logged while the
    // migration runs.
    engine::LogCapture log;
    DataManager::UpdateVersion();

    // An absent version counts as 0. Both coin entries are written even with nothing earned, since
    // doubling 0 still stores the text "0".
    EXPECT_THAT(log.lines(), ElementsAre("UpdateVersion 0 => 3"));
    EXPECT_EQ(RawInt("VERSION1"), 3);
    EXPECT_EQ(RawText("COINSSHAPE1"), "0");
    EXPECT_EQ(RawText("COINSTOTAL1"), "0");
    EXPECT_EQ(DataManager::GetLevel(), 1);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_TRUE(DataManager::GetShowParticles());
    EXPECT_TRUE(DataManager::GetSoundEffect());
    EXPECT_FALSE(DataManager::GetSoundMusic());
}

TEST_F(DataManagerTest, MigrationDoublesTheShapeCounterIntoTheTotalUnlessTheVersionIs3)
{
    struct Case {
        std::optional<int> version;
        std::uint64_t shape, total;
        std::uint64_t shapeAfter, totalAfter;
        std::vector<std::string> log;
    };
    // The old shape counter is added to both counters: shape 500 and total 900 become 500 + 500 =
    // 1000 and 900 + 500 = 1400. The test is for a version different from 3, not a lower one, so 7
    // and -1 migrate as well. Only the row already at 3 keeps its amounts and logs nothing.
    const Case cases[] = {
        {2, 500, 900, 1000, 1400, {"UpdateVersion 2 => 3"}},
        {7, 500, 900, 1000, 1400, {"UpdateVersion 7 => 3"}},
        {-1, 40, 0, 80, 40, {"UpdateVersion -1 => 3"}},
        {3, 500, 900, 500, 900, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.value_or(0));
        ClearStore();
        if (c.version) {
            engine::PlayerPrefs::SetInt("VERSION1", *c.version);
        }
        engine::PlayerPrefs::SetString("COINSSHAPE1", std::to_string(c.shape));
        engine::PlayerPrefs::SetString("COINSTOTAL1", std::to_string(c.total));
        engine::LogCapture log;

        DataManager::UpdateVersion();
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_EQ(DataManager::GetCoinsShape(), c.shapeAfter);
        EXPECT_EQ(DataManager::GetCoinsTotal(), c.totalAfter);
        EXPECT_EQ(RawInt("VERSION1"), 3);

        // The next run finds version 3 and changes nothing.
        log.Clear();
        DataManager::UpdateVersion();
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(DataManager::GetCoinsShape(), c.shapeAfter);
        EXPECT_EQ(DataManager::GetCoinsTotal(), c.totalAfter);
    }
}

TEST_F(DataManagerTest, EveryKeyIsStoredWithTheSuffix1)
{
    // A level that was never stored reads as 1, so the first step returns 2.
    EXPECT_EQ(DataManager::NextLevel(), 2);
    EXPECT_EQ(DataManager::NextLevel(), 3);
    EXPECT_EQ(RawInt("LEVEL1"), 3);
    // Nothing may be written under the bare name, or the value would exist twice.
    EXPECT_EQ(Raw("LEVEL"), nullptr);

    DataManager::AddCoins(12);
    EXPECT_EQ(RawText("COINS1"), "12");

    // DataManager takes the bare key and adds the suffix itself, so reading through PlayerPrefs
    // needs the full stored key.
    DataManager::SetFloat("RATIO", 0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("RATIO1"), 0.5f);
    DataManager::SetString("NOTE", "x");
    EXPECT_EQ(DataManager::GetString("NOTE"), "x");
    DataManager::DeleteKey("NOTE");
    EXPECT_EQ(DataManager::GetString("NOTE", "none"), "none");
}

TEST_F(DataManagerTest, DeleteAllEmptiesTheStoreForEveryModule)
{
    DataManager::AddCoins(5);
    // This key lacks the suffix and is not written through DataManager, so it shows that the whole
    // store is emptied and not just the suffixed keys.
    engine::PlayerPrefs::SetInt("BV_PLAYER_LAUNCH_COUNT", 4);
    DataManager::DeleteAll();
    EXPECT_TRUE(engine::PlayerPrefs::store().entries().empty());
    EXPECT_EQ(DataManager::GetCoins(), 0u);
}

TEST_F(DataManagerTest, AddCoinsFeedsBalanceTotalAndShapeCounterButSpendingOnlyTheBalance)
{
    // Both calls return the new balance: 300, then 500, then 500 - 120 = 380. The total and the
    // shape counter stay at 500 because they count what was earned.
    EXPECT_EQ(DataManager::AddCoins(300), 300u);
    EXPECT_EQ(DataManager::AddCoins(200), 500u);
    EXPECT_EQ(DataManager::SpendCoins(120), 380u);

    EXPECT_EQ(DataManager::GetCoins(), 380u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 500u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 500u);
    EXPECT_EQ(RawText("COINS1"), "380");
}

TEST_F(DataManagerTest, AddingZeroRewritesAllThreeCountersUnchanged)
{
    // Zero is not skipped: on an empty store the call still creates the three entries.
    DataManager::AddCoins(0);
    EXPECT_EQ(RawText("COINS1"), "0");
    EXPECT_EQ(RawText("COINSTOTAL1"), "0");
    EXPECT_EQ(RawText("COINSSHAPE1"), "0");

    // Three different amounts, so that a counter written under another one's key would show.
    engine::PlayerPrefs::SetString("COINS1", "7");
    engine::PlayerPrefs::SetString("COINSTOTAL1", "70");
    engine::PlayerPrefs::SetString("COINSSHAPE1", "700");
    EXPECT_EQ(DataManager::AddCoins(0), 7u);
    EXPECT_EQ(RawText("COINS1"), "7");
    EXPECT_EQ(RawText("COINSTOTAL1"), "70");
    EXPECT_EQ(RawText("COINSSHAPE1"), "700");
}

TEST_F(DataManagerTest, SpendingTheWholeBalanceLeavesZero)
{
    DataManager::AddCoins(1234);
    EXPECT_EQ(DataManager::SpendCoins(1234), 0u);
    EXPECT_EQ(RawText("COINS1"), "0");
}

TEST_F(DataManagerTest, SpendingMoreThanTheBalanceIsAProgrammingError)
{
    DataManager::AddCoins(10);
    // The death is checked only in debug builds. With NDEBUG defined, the macro just runs the
    // statement.
    EXPECT_DEBUG_DEATH(DataManager::SpendCoins(11), "more than the balance");
}

TEST_F(DataManagerTest, ResetCoinsClearsOnlyTheBalance)
{
    DataManager::AddCoins(900);
    DataManager::ResetCoins();
    // The entry is deleted rather than set to "0"; the getter then falls back to 0.
    EXPECT_EQ(Raw("COINS1"), nullptr);
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 900u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 900u);

    DataManager::ResetCoinsShape();
    EXPECT_EQ(DataManager::GetCoinsShape(), 0u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 900u);
}

// A sum past the range would wrap a fortune to a few coins: every counter stops at the top.
TEST_F(DataManagerTest, CoinSumsStopAtTheLargestAmount)
{
    struct Case {
        const char* what;
        std::function<void()> add;
        const char* key;
        std::uint64_t before;
        std::uint64_t after;
    };
    // Each row seeds one counter just far enough below the top for its sum to pass or meet it. For
    // example, MAX_COINS - 9 plus 10 is one too many and stops at the top, while MAX_COINS - 5
    // plus 5 fits exactly. MAX_COINS / 2 + 1 is 2^63, the smallest amount whose doubling no longer
    // fits and would wrap to 0.
    const Case cases[] = {
        {"AddCoins on the balance", [] { DataManager::AddCoins(3); }, "COINS1", MAX_COINS, MAX_COINS},
        {"AddCoins on the total", [] { DataManager::AddCoins(3); }, "COINSTOTAL1", MAX_COINS - 1, MAX_COINS},
        {"AddCoins on the shape counter", [] { DataManager::AddCoins(MAX_COINS); }, "COINSSHAPE1", 2, MAX_COINS},
        {"AddCoinsTotal", [] { DataManager::AddCoinsTotal(MAX_COINS); }, "COINSTOTAL1", 1, MAX_COINS},
        {"AddCoinsShape", [] { DataManager::AddCoinsShape(10); }, "COINSSHAPE1", MAX_COINS - 9, MAX_COINS},
        {"an exact fit still adds", [] { DataManager::AddCoins(5); }, "COINS1", MAX_COINS - 5, MAX_COINS},
        {"the migration's doubling", [] { DataManager::UpdateVersion(); }, "COINSSHAPE1", MAX_COINS / 2 + 1, MAX_COINS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearStore();
        // Only the row's own counter is seeded. AddCoins feeds the other two as well, but they
        // start from nothing and are not compared.
        engine::PlayerPrefs::SetString(c.key, std::to_string(c.before));
        c.add();
        EXPECT_EQ(RawText(c.key), std::to_string(c.after));
    }
}

// A backup may carry the largest amount (a sealed one, or a long late game's): what is earned
// after its import keeps it there rather than wrapping the balance to a few coins.
TEST_F(DataManagerTest, AnImportedLargestBalanceStaysTheLargestAsCoinsComeIn)
{
    engine::MemoryPrefsStore backup;
    backup.Set("COINS1", std::to_string(MAX_COINS));
    backup.Set("COINSTOTAL1", std::to_string(MAX_COINS));
    // An assertion, because after a refused import the sums below would start from an empty store
    // and fail for an unrelated reason.
    ASSERT_TRUE(SaveBackup::Import(engine::PlayerPrefs::store(), SaveBackup::Export(backup)).ok);
    EXPECT_EQ(DataManager::AddCoins(1000), MAX_COINS);
    EXPECT_EQ(DataManager::GetCoinsTotal(), MAX_COINS);
}

TEST_F(DataManagerTest, TheLargestCoinAmountSurvivesTheStore)
{
    DataManager::AddCoins(MAX_COINS);
    // All twenty digits must come back, which neither an int nor a float entry could hold.
    EXPECT_EQ(RawText("COINS1"), "18446744073709551615");
    EXPECT_EQ(DataManager::GetCoins(), MAX_COINS);
}

TEST_F(DataManagerTest, TheFirstDayCountsZeroAndIsStoredAsAnIsoDate)
{
    // The first call stores today as the start and returns 0; the second reads that date back and
    // must agree.
    EXPECT_EQ(DataManager::NbDaysRun(), 0);
    EXPECT_EQ(RawText("DAYSTART1"), "2026-03-14");
    EXPECT_EQ(DataManager::NbDaysRun(), 0);
}

TEST_F(DataManagerTest, DaysAreCountedOnTheCalendarNotInElapsedHours)
{
    struct Case {
        engine::CalendarDate start, today;
        int days;
    };
    // The February rows differ only by leap year: from the 28th to 1 March is two days in 2024 and
    // one in 2023. A today before the start gives a negative count, here 10 - 14 = -4, and is not
    // raised to 0.
    const Case cases[] = {
        {{2026, 3, 14}, {2026, 3, 15}, 1},  {{2026, 3, 14}, {2026, 3, 21}, 7}, {{2024, 2, 28}, {2024, 3, 1}, 2},
        {{2023, 2, 28}, {2023, 3, 1}, 1},   {{2025, 12, 31}, {2026, 1, 1}, 1}, {{2026, 3, 14}, {2027, 3, 14}, 365},
        {{2026, 3, 14}, {2026, 3, 10}, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StoredText::FormatDate(c.start) + " -> " + StoredText::FormatDate(c.today));
        ClearStore();
        // Two minutes apart: late on the first date, just after midnight on the next.
        platform.SetUnixTime(1773532680);
        platform.SetToday(c.start);
        // This call records the start date that the second call counts from.
        ASSERT_EQ(DataManager::NbDaysRun(), 0);
        // The Unix clock moves by 120 seconds in every row while the calendar moves by up to 365
        // days, so a count based on elapsed seconds would fail.
        platform.SetUnixTime(1773532800);
        platform.SetToday(c.today);
        EXPECT_EQ(DataManager::NbDaysRun(), c.days);
    }
}

TEST_F(DataManagerTest, ANewDayIsAnyDateOtherThanTheLastOneChecked)
{
    EXPECT_FALSE(DataManager::IsNewDayRun()) << "the very first check only records the date";
    EXPECT_EQ(RawText("DAYLAST1"), "2026-03-14");
    EXPECT_FALSE(DataManager::IsNewDayRun());

    platform.SetToday({2026, 3, 15});
    // The check that sees the new date also stores it, so it answers true once and false for the
    // rest of that day. Calling it twice for one reward would lose the reward.
    EXPECT_TRUE(DataManager::IsNewDayRun());
    EXPECT_FALSE(DataManager::IsNewDayRun());
    EXPECT_EQ(RawText("DAYLAST1"), "2026-03-15");

    // The clock set back.
    platform.SetToday({2026, 3, 9});
    // Dates are compared for being different, not later, so going back from the 15th to the 9th
    // counts as a new day too.
    EXPECT_TRUE(DataManager::IsNewDayRun());
    EXPECT_FALSE(DataManager::IsNewDayRun());
}

TEST_F(DataManagerTest, AFlagIsOnOnlyWhenItsStoredValueIs1)
{
    struct Case {
        const char* storedKey;
        bool (*get)();
        void (*toggle)();
    };
    // The stored keys are spelled out as they are in the store. A different spelling in
    // DataManager would leave settings already saved under these keys unread.
    const Case cases[] = {
        {"PARTILCES1", &DataManager::GetShowParticles, &DataManager::ToggleShowParticles},
        {"SOUNDEFFECT1", &DataManager::GetSoundEffect, &DataManager::ToggleSoundEffect},
        {"SOUNDMUSIC1", &DataManager::GetSoundMusic, &DataManager::ToggleSoundMusic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedKey);
        // 2 is not zero, yet it reads as off. Toggling negates what the getter says rather than
        // the stored number, so 2 becomes 1 and then 0.
        engine::PlayerPrefs::SetInt(c.storedKey, 2);
        EXPECT_FALSE(c.get());
        c.toggle();
        EXPECT_EQ(RawInt(c.storedKey), 1);
        EXPECT_TRUE(c.get());
        c.toggle();
        EXPECT_EQ(RawInt(c.storedKey), 0);
        EXPECT_FALSE(c.get());
    }
}

// Pairs a stored key with its getter so that the same damaged texts can be tried on each coin
// counter.
struct CoinKey {
    const char* storedKey;
    std::uint64_t (*get)();
};

const CoinKey COIN_KEYS[] = {
    {"COINS1", &DataManager::GetCoins},
    {"COINSTOTAL1", &DataManager::GetCoinsTotal},
    {"COINSSHAPE1", &DataManager::GetCoinsShape},
};

TEST_F(DataManagerTest, AnUnreadableCoinTextReadsZeroIsLoggedByKeyAndIsKept)
{
    // Only plain digits within 64 bits count as an amount. Signs, a leading space, trailing
    // letters, exponent, hex and separator forms are refused whole, so "12abc" gives 0 and not 12,
    // and 18446744073709551616 is one past the top.
    for (const char* text : {"-1", "+7", "12abc", "18446744073709551616", " 5", "1e3", "0x10", "1,000", ""}) {
        for (const CoinKey& key : COIN_KEYS) {
            SCOPED_TRACE(std::string(key.storedKey) + " = \"" + text + "\"");
            ClearStore();
            engine::PlayerPrefs::SetString(key.storedKey, text);
            engine::LogCapture log;

            EXPECT_EQ(key.get(), 0u);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], HasSubstr(key.storedKey));
            // Each string contains the empty one, so this check could never pass for the empty
            // text.
            if (*text != '\0') {
                EXPECT_THAT(log.lines()[0], Not(HasSubstr(text)));
            }
            // Reading repairs nothing: the damaged text stays in place until something writes the
            // counter.
            EXPECT_EQ(RawText(key.storedKey), text);
        }
    }
}

TEST_F(DataManagerTest, AnUnreadableCoinTextIsLoggedOnceAndReplacedByTheNextWrite)
{
    engine::PlayerPrefs::SetString("COINS1", "12abc");
    engine::LogCapture log;
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    // The second read meets the same damaged text and must not log it again.
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);

    // The unreadable balance counts as 0, so 0 + 5 is stored over it.
    EXPECT_EQ(DataManager::AddCoins(5), 5u);
    EXPECT_EQ(RawText("COINS1"), "5");

    // Damaged again later: logged again.
    engine::PlayerPrefs::SetString("COINS1", "-3");
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DataManagerTest, ACoinEntryThatIsNotATextReadsZeroAndIsLogged)
{
    // A number under a coin key is not converted: 50 reads as 0 and the int entry is left as it
    // was.
    engine::PlayerPrefs::SetInt("COINS1", 50);
    engine::LogCapture log;
    EXPECT_EQ(DataManager::GetCoins(), 0u);
    EXPECT_TRUE(log.Contains("COINS1"));
    EXPECT_EQ(RawInt("COINS1"), 50);
}

// Texts that must not pass as a date: an impossible month and day, a word, a one-digit month,
// another field order, 29 February in a year without one, a trailing space, year 0 and a signed
// year.
const char* const BAD_DATES[] = {"2026-13-45", "yesterday",   "2026-3-14",  "14/03/2026",
                                 "2026-02-29", "2026-03-14 ", "0000-01-01", "+026-03-14"};

TEST_F(DataManagerTest, AnUnreadableFirstDayIsLoggedAndReplacedByTodaySoTheDaysCountFromIt)
{
    for (const char* text : BAD_DATES) {
        SCOPED_TRACE(text);
        ClearStore();
        // ClearStore does not touch the platform, and the previous row left the calendar at the
        // 21st, so today has to be set back.
        platform.SetToday({2026, 3, 14});
        engine::PlayerPrefs::SetString("DAYSTART1", text);
        engine::LogCapture log;

        EXPECT_EQ(DataManager::NbDaysRun(), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("DAYSTART1"));
        EXPECT_THAT(log.lines()[0], Not(HasSubstr(text)));
        EXPECT_EQ(RawText("DAYSTART1"), "2026-03-14");
        platform.SetToday({2026, 3, 21});
        EXPECT_EQ(DataManager::NbDaysRun(), 7) << "a week later the day locks have counted a week";
        // Still one line, because the date written in place of the damaged one is readable.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(DataManagerTest, AnUnreadableLastDayGivesNoRewardAndIsReplacedByToday)
{
    for (const char* text : BAD_DATES) {
        SCOPED_TRACE(text);
        ClearStore();
        engine::PlayerPrefs::SetString("DAYLAST1", text);
        engine::LogCapture log;

        // A damaged date is handled like a first check: today is recorded and no new day is
        // reported, so damage cannot earn a reward.
        EXPECT_FALSE(DataManager::IsNewDayRun());
        EXPECT_TRUE(log.Contains("DAYLAST1"));
        EXPECT_EQ(RawText("DAYLAST1"), "2026-03-14");
    }
}

} // namespace
} // namespace Brevane
