// The pause button, the shop's bulk switch and the new settings, clicked in the real binary.
#include "support/GameProcess.h"

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

// Drives the real game through commands and clicks its controls by widget path or by screen
// position. Each test starts on an empty data folder, sets preferences first and then runs a fixed
// number of frames, because a click shows its effect only after frames have passed. Results are
// read back as widget state, game state or stored preferences, and each test ends by asking the
// game to quit and checking its exit code.
class PlayerControlsPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() / ("ringburst-controls-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(PlayerControlsPipe, ThePauseButtonStopsGameTimeAndATapOnThePanelGivesItBack)
{
    Driver d(dataDir);
    // Stores the privacy question as answered before the first frames run.
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "frames"}, {"n", 60}});
    ASSERT_EQ(d.Send({{"cmd", "state"}})["status"], 2);
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMain/bandTop/buttonPause"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    // The baseline is taken two frames after the click, once the pause has taken hold.
    const float paused = d.Send({{"cmd", "state"}})["time"];
    d.Send({{"cmd", "frames"}, {"n", 120}});
    json state = d.Send({{"cmd", "state"}});
    // Compared exactly: after 120 more frames even one frame of leaked time would show.
    EXPECT_EQ(state["time"], paused) << "game time stands still";
    EXPECT_EQ(state["timeScale"], 0);
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PauseLayer/panel/title"}})["text"], "Paused");

    const json screen = state["screen"];
    // Half the width and half the height give the middle of the screen, a tap by position and not
    // by widget path.
    ASSERT_EQ(d.Send({{"cmd", "tap"}, {"x", screen[0].get<float>() / 2}, {"y", screen[1].get<float>() / 2}})["ok"],
              true);
    d.Send({{"cmd", "frames"}, {"n", 60}});
    state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["timeScale"], 1);
    // 60 frames make one second of game time, so the tolerance of 0.05 allows about three frames.
    EXPECT_NEAR(state["time"].get<float>(), paused + 1.0f, 0.05f) << "a second of play after the tap";
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PauseLayer/panel"}})["active"], false);
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

TEST_F(PlayerControlsPipe, TheWidgetListGivesEachTargetsRectangleAndATapInsideItPresses)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "frames"}, {"n", 60}});
    const std::string pause = "CanvasMain/bandTop/buttonPause";
    const json buttons = d.Send({{"cmd", "objects"}, {"component", "Button"}});
    ASSERT_EQ(buttons["ok"], true);
    // Stays null until the path matches, so a button missing from the list fails on its own check.
    json listed;
    for (const json& item : buttons["items"]) {
        ASSERT_EQ(item["rect"].size(), 4u) << item["path"];
        if (item["path"] == pause) {
            listed = item;
        }
    }
    ASSERT_FALSE(listed.is_null()) << "the pause button is listed";
    EXPECT_EQ(listed["interactable"], true);
    EXPECT_GT(d.Send({{"cmd", "objects"}, {"component", "Toggle"}})["count"], 0);
    EXPECT_GT(d.Send({{"cmd", "objects"}, {"component", "Slider"}})["count"], 0);
    const json rect = d.Send({{"cmd", "widget"}, {"path", pause}})["rect"];
    EXPECT_EQ(rect, listed["rect"]);
    const json screen = d.Send({{"cmd", "state"}})["screen"];
    // A rectangle is x, y, width, height from its lower left corner: x 10 with width 40 gives a
    // centre at 30.
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
    EXPECT_GT(y, screen[1].get<float>() / 2) << "origin at the bottom: the band is in the upper half";
    d.Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
    d.Send({{"cmd", "frames"}, {"n", 3}});
    EXPECT_EQ(d.Send({{"cmd", "state"}})["timeScale"], 0) << "the tap at the rectangle's centre pressed pause";
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

TEST_F(PlayerControlsPipe, TheBulkSwitchAndTheComfortAndVolumeSettingsAnswerClicks)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 2}});
    d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "700"}});
    // Level and coins are set before the restart, so the game that comes up starts with them.
    d.Send({{"cmd", "restart"}});
    d.Send({{"cmd", "frames"}, {"n", 150}}); // the menu's buttons slide in
    const std::string row = "CanvasMenu/scrollMenu/content/balls-speed";
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMenu/header/bBulk"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 20}});
    // The switch asks for ten levels but the coins cover three, so the button shows the price of
    // those three.
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", row + "/button/textCoins"}})["text"], "700")
        << "x10: the levels 700 coins buy, 50 + 200 + 450";
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", row + "/button"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    json entries = d.Send({{"cmd", "prefs"}})["entries"];
    // Three levels bought on top of the first give 4, and 700 - 700 leaves "0", since coins are
    // stored as text.
    EXPECT_EQ(entries["BALLS-SPEED1"], 4);
    EXPECT_EQ(entries["COINS1"], "0");

    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMain/bandTop/buttonSetting"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    const std::string panel = "PopupSetting/panel/scrollSetting/content/";
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", panel + "buttonReducedMotion/stateOff"}})["active"], true);
    // The music button is listed twice on purpose: each click takes off 0.1, so music ends at 0.8
    // and effects, clicked once, at 0.9.
    for (const char* button :
         {"buttonReducedMotion", "buttonFeedbackNumbers", "sliderEffectsDown", "sliderMusicDown", "sliderMusicDown"}) {
        ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", panel + button}})["ok"], true) << button;
        // A frame between clicks lets each one be handled before the next.
        d.Send({{"cmd", "frames"}, {"n", 1}});
    }
    EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", panel + "buttonReducedMotion/stateOn"}})["active"], true);
    EXPECT_NEAR(d.Send({{"cmd", "widget"}, {"path", panel + "sliderMusic"}})["value"].get<float>(), 0.8f, 1e-5f);
    entries = d.Send({{"cmd", "prefs"}})["entries"];
    EXPECT_EQ(entries["REDUCED_MOTION1"], 1);
    // The entry is 0 after a single click, so this setting starts on, while reduced motion starts
    // off.
    EXPECT_EQ(entries["FEEDBACK_NUMBERS1"], 0) << "on until turned off";
    EXPECT_NEAR(entries["VOLUME_EFFECTS1"].get<float>(), 0.9f, 1e-5f);
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

} // namespace
