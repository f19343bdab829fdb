/*
 * Drives the lifetime counters, the play time and the fastest-level record through static calls
 * and reads them back in three ways: through the getters, as the raw text in the preferences, and
 * as the figures of the statistics screen. Coins come from DataManager, whose two resets also move
 * the reset counters and clear the fastest level. Between them the tests fix what a reset may
 * clear, how a count is stored, what happens at the top of the range or with damaged text, and how
 * a figure is worded.
 */
#include "ProgressTest.h"

#include "engine/Debug.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "ui/PopupStatistics.h"

#include <array>
#include <string>

namespace Brevane {
namespace {

using Counter = Statistics::Counter;

class StatisticsTest : public ProgressTest {};

TEST_F(StatisticsTest, LifetimeFiguresSurviveBothResetsAndTheFastestLevelDoesNot)
{
    Statistics::Add(Counter::BlocksBroken, 40);
    Statistics::Add(Counter::Taps, 7);
    Statistics::AddPlayTime(61'500);
    Statistics::LevelWon(9'000);
    DataManager::AddCoins(500);

    DataManager::ReseLevel1();
    EXPECT_EQ(Statistics::Get(Counter::ArenaResets), 1u);
    EXPECT_FALSE(Statistics::GetFastestLevel()) << "the arena size changed";
    // A second win gives the shape reset a record to clear. Without it the last check for a
    // missing fastest level would pass only because the arena reset had already emptied it.
    Statistics::LevelWon(12'000);
    DataManager::ReseLevel2();
    EXPECT_EQ(Statistics::Get(Counter::ArenaResets), 1u) << "a shape reset is not also an arena reset";
    EXPECT_EQ(Statistics::Get(Counter::ShapeResets), 1u);
    EXPECT_FALSE(Statistics::GetFastestLevel());

    EXPECT_EQ(Statistics::Get(Counter::BlocksBroken), 40u);
    EXPECT_EQ(Statistics::Get(Counter::Taps), 7u);
    // One win came before the arena reset and one after it, so a count of 2 shows that neither
    // reset restarted it.
    EXPECT_EQ(Statistics::Get(Counter::LevelsWon), 2u);
    EXPECT_EQ(Statistics::GetPlayTime(), 61'500u);
    EXPECT_EQ(DataManager::GetCoinsTotal(), 500u);
    EXPECT_EQ(DataManager::GetCoinsShape(), 0u) << "the per-shape coins restart";
}

TEST_F(StatisticsTest, TheFastestLevelIsTheMinimumSinceTheArenaChanged)
{
    EXPECT_FALSE(Statistics::GetFastestLevel());
    // The smallest time stands in the middle, so keeping the first or the last win instead of the
    // minimum would fail.
    for (const std::uint64_t ms : {30'000u, 12'300u, 45'000u}) {
        Statistics::LevelWon(ms);
    }
    EXPECT_EQ(Statistics::GetFastestLevel(), 12'300u);
    EXPECT_EQ(Statistics::Get(Counter::LevelsWon), 3u);
}

TEST_F(StatisticsTest, CountsAreStoredAsDecimalTextUnderTheirOwnKeysAndStopAtTheTop)
{
    Statistics::Add(Counter::BallsLaunched, 3);
    EXPECT_EQ(RawText("STAT_BALLS1"), "3");
    // This is 5 below the largest 64-bit count. Adding 100 with plain unsigned arithmetic would
    // wrap round to 94, while the expected text is the largest value itself.
    engine::PlayerPrefs::SetString("STAT_VIDEOS1", "18446744073709551610");
    Statistics::Add(Counter::VideosWatched, 100);
    EXPECT_EQ(RawText("STAT_VIDEOS1"), "18446744073709551615");
}

TEST_F(StatisticsTest, ADamagedCountReadsZeroWithALogLineAndCountsOnFromThere)
{
    const engine::LogCapture capture;
    engine::PlayerPrefs::SetString("STAT_TAPS1", "lots");
    EXPECT_EQ(Statistics::Get(Counter::Taps), 0u);
    EXPECT_TRUE(capture.Contains("STAT_TAPS1"));
    // Counting on from the damaged text replaces it: zero plus the default step of one is stored
    // as "1".
    Statistics::Add(Counter::Taps);
    EXPECT_EQ(RawText("STAT_TAPS1"), "1");
}

TEST_F(StatisticsTest, TheScreenShowsAmountsShortAndTimesAsClocks)
{
    DataManager::AddCoins(1'500'000);
    Statistics::Add(Counter::BlocksBroken, 999);
    Statistics::Add(Counter::Taps, 1'000);
    // This makes 11,045,999 ms, or 3 h 4 min 5.999 s. The clock drops the part second, so it shows
    // 3:04:05 and not 3:04:06.
    Statistics::AddPlayTime((3 * 3600 + 4 * 60 + 5) * 1000 + 999);
    // Each figure is read by its row's label, so a label never shows another row's figure.
    const auto figure = [](const std::string& label) {
        const auto& rows = PopupStatistics::Rows();
        const std::array<std::string, PopupStatistics::ROW_COUNT> figures = PopupStatistics::Figures();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].label == label) {
                return figures[i];
            }
        }
        // A label that is not found gives a text that matches no expected figure, so the failure
        // message names the missing row.
        return "no row " + label;
    };
    EXPECT_EQ(figure("Lifetime coins"), "$1.5M");
    EXPECT_EQ(figure("Blocks broken"), "999");
    EXPECT_EQ(figure("Taps"), "1.0K");
    EXPECT_EQ(figure("Play time"), "3:04:05");
    EXPECT_EQ(figure("Fastest level at this arena size"), "-") << "no level won yet";
    // 83,460 ms is 1 min 23.46 s. Unlike the play time, this clock keeps one decimal and rounds
    // it, which gives 1:23.5.
    Statistics::LevelWon(83'460);
    EXPECT_EQ(figure("Fastest level at this arena size"), "1:23.5");
}

} // namespace
} // namespace Brevane
