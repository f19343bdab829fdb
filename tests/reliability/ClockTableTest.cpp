// The calendar under the player's control: dates moved forward, back and forward again between
// app runs on one save. Each step is a new app run of the real binary on the date it names; the
// daily gift and the red balls' day lock must follow the stored first and last days, and the save
// must stay whole.
#include "support/GameProcess.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

namespace fs = std::filesystem;

// Coins earned since the last shape change, set before every run: the gift is 5% of it.
constexpr const char* SHAPE_COINS = "1000000";
constexpr long long GIFT = 50000;
// Enough for the red balls' next level (100000 times the level squared).
constexpr const char* BALANCE = "10000000";
// Days after the first run before the red balls may be bought.
constexpr int RED_BALLS_DAY_LOCK = 3;

// One app run: the date it sees, as days after the first run, and what it must offer.
struct Step {
    int day;
    bool gift;
};

struct ClockCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

// The first run's date, 2026-03-10, moved by `days`, as the automation driver reads it.
std::string DateAfterFirstRun(int days)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{year{2026} / March / 10} + std::chrono::days{days}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

class ClockTable : public ::testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ringburst-clock-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// `PRAGMA integrity_check` of the save, read beside the running game.
    std::string Integrity() const
    {
        sqlite3* handle = nullptr;
        std::string answer = "cannot open";
        if (sqlite3_open_v2((dir / "prefs.db").c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW) {
                answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(handle);
        return answer;
    }

    static json Prefs(Driver& game) { return game.Send({{"cmd", "prefs"}})["entries"]; }
    static long long Coins(Driver& game) { return std::stoll(Prefs(game).value("COINS1", std::string("0"))); }
    static int RedBallsLevel(Driver& game) { return Prefs(game).value("BALLSRED-NB1", 1); }
    static bool Shown(Driver& game, const std::string& path)
    {
        const json answer = game.Send({{"cmd", "widget"}, {"path", path}});
        EXPECT_EQ(answer.value("ok", false), true) << path << ": " << answer.dump();
        return answer.value("active", false);
    }
    static void Frames(Driver& game, int n) { ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", n}})["ok"], true); }

    fs::path dir;
};

TEST_P(ClockTable, TheDailyGiftAndTheDayLockFollowTheStoredDays)
{
    Driver game(dir);
    std::string firstDay;
    for (std::size_t run = 0; run < GetParam().steps.size(); ++run) {
        const Step step = GetParam().steps[run];
        SCOPED_TRACE("run " + std::to_string(run) + " on day " + std::to_string(step.day));
        ASSERT_EQ(game.Send({{"cmd", "today"}, {"date", DateAfterFirstRun(step.day)}})["ok"], true);
        if (run == 0) {
            // The consent answered and a level won already: the game opens on the menu.
            game.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
            game.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 2}});
            game.Send({{"cmd", "restart"}});
        } else {
            game.Send({{"cmd", "setpref"}, {"key", "COINSSHAPE1"}, {"string", SHAPE_COINS}});
            game.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", BALANCE}});
            ASSERT_EQ(game.Send({{"cmd", "restart"}})["ok"], true);
        }
        Frames(game, 30);

        // The daily gift: offered on a new date only, and paid once when collected.
        ASSERT_EQ(Shown(game, "PopupDay/panel"), step.gift);
        if (step.gift) {
            const long long before = Coins(game);
            ASSERT_EQ(game.Send({{"cmd", "click"}, {"path", "PopupDay/panel/Window/button"}})["ok"], true);
            Frames(game, 2);
            EXPECT_FALSE(Shown(game, "PopupDay/panel"));
            EXPECT_EQ(Coins(game), before + GIFT);
        }

        // The red balls' row: locked while fewer days than its lock have passed since the first run.
        game.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", BALANCE}});
        Frames(game, 15);
        const json rows = game.Send({{"cmd", "find"}, {"name", "ballsred-nb"}});
        ASSERT_EQ(rows["paths"].size(), 1u) << rows.dump();
        const int level = RedBallsLevel(game);
        const json click = game.Send({{"cmd", "click"}, {"path", rows["paths"][0].get<std::string>() + "/button"}});
        ASSERT_EQ(click["ok"], true) << click.dump();
        Frames(game, 2);
        const int remaining = RED_BALLS_DAY_LOCK - step.day;
        if (remaining > 0) {
            EXPECT_TRUE(Shown(game, "PopupAlert/panel"));
            EXPECT_EQ(game.Send({{"cmd", "widget"}, {"path", "PopupAlert/panel/title"}})["text"], "Lock");
            EXPECT_EQ(game.Send({{"cmd", "widget"}, {"path", "PopupAlert/panel/text"}})["text"],
                      "Please wait " + std::to_string(remaining) + " days to unlock it.");
            EXPECT_EQ(RedBallsLevel(game), level);
        } else {
            EXPECT_FALSE(Shown(game, "PopupAlert/panel"));
            EXPECT_EQ(RedBallsLevel(game), level + 1);
        }

        // The first day is written once and kept whatever the clock says later.
        const json prefs = Prefs(game);
        ASSERT_TRUE(prefs.contains("DAYSTART1")) << prefs.dump();
        if (run == 0) {
            firstDay = prefs["DAYSTART1"].get<std::string>();
        }
        EXPECT_EQ(prefs["DAYSTART1"], firstDay);
        EXPECT_EQ(Integrity(), "ok");
    }
    ASSERT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(Integrity(), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ClockTable,
    ::testing::Values(ClockCase{"first_start", {{0, false}, {0, false}}},
                      ClockCase{"forward_ten_days", {{0, false}, {10, true}, {10, false}}},
                      ClockCase{"back_one_day", {{0, false}, {-1, true}, {-1, false}}},
                      ClockCase{"back_then_forward", {{0, false}, {-1, true}, {1, true}, {1, false}}},
                      ClockCase{"red_balls_open_on_the_third_day", {{0, false}, {2, true}, {3, true}, {3, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
