// Statistics counted while the real binary plays the first level under the automation driver.
#include "support/GameProcess.h"

#include <cmath>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

class StatisticsPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() / ("ringburst-stats-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

// Taps every block of the field once, as a finger on the screen would.
int TapEveryBlock(Driver& d)
{
    const json state = d.Send({{"cmd", "state"}});
    const json objects = d.Send({{"cmd", "objects"}, {"tag", "Block"}});
    const float w = state["screen"][0];
    const float h = state["screen"][1];
    const float cx = state["camera"][0];
    const float cy = state["camera"][1];
    const float f = w / (2 * std::fabs(static_cast<float>(state["camera"][2])));
    int taps = 0;
    for (const json& item : objects["items"]) {
        const float x = item["x"];
        const float y = item["y"];
        d.Send({{"cmd", "tap"}, {"x", w / 2 + (x - cx) * f}, {"y", h / 2 + (y - cy) * f}});
        d.Send({{"cmd", "frames"}, {"n", 3}});
        ++taps;
    }
    return taps;
}

TEST_F(StatisticsPipe, AWonLevelIsCountedStoredAndShownOnTheStatisticsScreen)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "frames"}, {"n", 120}}); // the arena grows over the first ring
    const int taps = TapEveryBlock(d);
    ASSERT_EQ(taps, 12);
    d.Send({{"cmd", "frames"}, {"n", 60}});
    ASSERT_EQ(d.Send({{"cmd", "state"}})["status"], 3) << "every block broken: the level is won";
    d.Send({{"cmd", "frames"}, {"n", 180}}); // the banner, then the coins are banked

    json entries = d.Send({{"cmd", "prefs"}})["entries"];
    EXPECT_EQ(entries["STAT_TAPS1"], std::to_string(taps));
    EXPECT_EQ(entries["STAT_BLOCKS1"], "12");
    EXPECT_EQ(entries["STAT_LEVELS1"], "1");
    EXPECT_EQ(entries["COINSTOTAL1"], "12");
    EXPECT_FALSE(entries.contains("STAT_DIAMONDS1")) << "the first level has no diamond";
    const std::string fastest = entries["STAT_FASTEST_MS1"];
    const std::string played = entries["STAT_PLAYTIME_MS1"];
    // The level ran from the first frame to the win: at least the 2 s of arena growth and taps.
    EXPECT_GE(std::stoull(fastest), 2000u);
    EXPECT_LT(std::stoull(fastest), 5000u);
    // All the play time so far is that one level (banked in parts, each rounded to the ms).
    EXPECT_NEAR(static_cast<double>(std::stoull(played)), static_cast<double>(std::stoull(fastest)), 5);

    // A new app run keeps them, and the screen under the settings shows them.
    ASSERT_EQ(d.Send({{"cmd", "restart"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(d.Send({{"cmd", "prefs"}})["entries"]["STAT_BLOCKS1"], "12");
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMain/bandTop/buttonSetting"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonStatistics"}})["ok"],
              true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PopupStatistics/panel/label3"}})["text"], "Blocks broken");
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PopupStatistics/panel/value3"}})["text"], "12");
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PopupStatistics/panel/value2"}})["text"], "1");
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupStatistics/panel/buttonClose"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PopupStatistics/panel/value3"}})["active"], false);
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(d.Wait(), 0);
}

} // namespace
