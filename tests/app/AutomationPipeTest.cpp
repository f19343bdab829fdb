// Drives the real binary through pipes, as a QA script would.
#include "AutomationDriver.h"
#include "services/i18n/I18nManager.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

// Gives each test a data folder named after the test process. Several `Driver` objects in one test
// share that folder, which is how a second run finds the first one's save.
class AutomationPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() / ("ringburst-auto-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id would bring its save into this
        // test.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(AutomationPipe, TapsOnTheFirstRingBreakBlocksAndPayCoins)
{
    Driver d(dataDir);
    // Answered, so no consent dialog covers the field.
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}})["ok"], true);
    // Two frames are enough for the game to start its first level before the state is read.
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true);
    json state = d.Send({{"cmd", "state"}});
    ASSERT_EQ(state["status"], 2) << "the first level starts by itself";
    EXPECT_EQ(state["blocks"], 12);
    // Let the arena grow over the first ring (1.5 s at the first speed level).
    d.Send({{"cmd", "frames"}, {"n", 120}});
    // Read again after the arena has grown, since the camera values used below must belong to the
    // same moment as the block positions.
    state = d.Send({{"cmd", "state"}});
    const json objects = d.Send({{"cmd", "objects"}, {"tag", "Block"}});
    ASSERT_EQ(objects["count"], 12);

    const float w = state["screen"][0];
    const float h = state["screen"][1];
    const float cx = state["camera"][0];
    const float cy = state["camera"][1];
    const float cz = state["camera"][2];
    // Pixels per world unit, taking the visible width at the blocks to be twice the camera's
    // distance. With a width of 720 and a camera at -10, that is 720 / 20 = 36.
    const float f = w / (2 * std::fabs(cz));
    int tapped = 0;
    for (const json& item : objects["items"]) {
        if (tapped == 3) {
            break;
        }
        const float x = item["x"];
        const float y = item["y"];
        EXPECT_EQ(d.Send({{"cmd", "tap"}, {"x", w / 2 + (x - cx) * f}, {"y", h / 2 + (y - cy) * f}})["ok"], true);
        // Each tap gets frames of its own, as a touch needs more than one to begin and land; the
        // next tap comes after that.
        d.Send({{"cmd", "frames"}, {"n", 3}});
        ++tapped;
    }
    // Leaves time for the last hit to be counted before the totals are read: 3 coins, and 12 - 3 =
    // 9 blocks.
    d.Send({{"cmd", "frames"}, {"n", 20}});
    state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["levelCoins"], "3") << "one coin a block";
    EXPECT_EQ(state["blocks"], 9);

    const json error = d.Send({{"cmd", "nonsense"}});
    EXPECT_TRUE(error.contains("error"));
    // Text that is not JSON takes another path than an unknown command, yet both must be answered
    // and leave the session usable.
    EXPECT_TRUE(d.SendRaw("{not json").contains("error"));
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 1}})["ok"], true) << "the driver carries on";
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(d.Wait(), 0);
}

// What a tester sees and hears of one tap, read through the driver frame by frame.
TEST_F(AutomationPipe, ATapAnswersWithinAFrameAndItsBreakSendsCoinsToATickingCounter)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "frames"}, {"n", 122}}); // the first level, its arena over the first ring
    const json state = d.Send({{"cmd", "state"}});
    const json blocks = d.Send({{"cmd", "objects"}, {"tag", "Block"}});
    ASSERT_GT(blocks["count"].get<int>(), 0);
    const float w = state["screen"][0];
    const float h = state["screen"][1];
    const float f = w / (2 * std::fabs(state["camera"][2].get<float>()));
    const json& block = blocks["items"][0];
    // Screen pixels from the top left; the camera looks at the field from behind, mirrored.
    const float x = w / 2 - (block["x"].get<float>() - state["camera"][0].get<float>()) * f;
    // Both offsets are subtracted. With a scale of 36 and a screen 720 wide, a block 2 units along
    // positive x from the camera lies at 360 - 72 = 288, left of the centre.
    const float y = h / 2 - (block["y"].get<float>() - state["camera"][1].get<float>()) * f;
    // The answer lists objects with an "active" flag, so counting the items alone would also count
    // those not in use.
    const auto active = [&d](const char* tag) {
        int n = 0;
        const json objects = d.Send({{"cmd", "objects"}, {"tag", tag}});
        for (const json& item : objects["items"]) {
            n += item["active"].get<bool>() ? 1 : 0;
        }
        return n;
    };
    const std::string counter = "CanvasMain/bandTop/textCoins";
    const std::string before = d.Send({{"cmd", "widget"}, {"path", counter}})["text"];
    // Reading the sounds empties the list, so the read after the tap holds only what followed this
    // point.
    d.Send({{"cmd", "sounds"}});
    ASSERT_EQ(active("FloatingNumber"), 0);

    // The touch begins in the first frame after the command and the finger lands in the next:
    // the frame the block is hit already shows and sounds the hit.
    ASSERT_EQ(d.Send({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"], true);
    int frames = 0;
    // The state is checked before each step, so the loop stops at the very frame the coins change
    // and gives up after two. The effects are then examined in the frame of the hit, before they
    // can fade.
    while (frames < 2 && d.Send({{"cmd", "state"}})["levelCoins"] == "0") {
        d.Send({{"cmd", "frames"}, {"n", 1}});
        ++frames;
    }
    ASSERT_NE(d.Send({{"cmd", "state"}})["levelCoins"], "0") << "the tap hit no block";
    EXPECT_EQ(active("FloatingNumber"), 1) << "its number";
    const json sounds = d.Send({{"cmd", "sounds"}})["events"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "BlockHit"), sounds.end()) << sounds.dump();
    EXPECT_GT(active("CoinFlight"), 0) << "the first level's blocks break at the first tap";
    EXPECT_NE(d.Send({{"cmd", "widget"}, {"path", counter}})["text"], before) << "the counter moves";

    // Sixty frames must be enough for both effects to end; their counts go back to the zero they
    // had before the tap.
    d.Send({{"cmd", "frames"}, {"n", 60}});
    EXPECT_EQ(active("CoinFlight"), 0) << "landed";
    EXPECT_EQ(active("FloatingNumber"), 0) << "faded";
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

TEST_F(AutomationPipe, RestartKeepsTheSavedLevel)
{
    Driver d(dataDir);
    // The game has to be running with its fresh save before the level is changed under it.
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 4}})["ok"], true);
    // The new level is only in the preferences so far; the restart makes the game start again from
    // them, which the state read below proves.
    EXPECT_EQ(d.Send({{"cmd", "restart"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 30}});
    const json state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["level"], 4);
    EXPECT_EQ(state["status"], 1) << "from level 2 on the menu waits for the play button";
    const json prefs = d.Send({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["entries"]["LEVEL1"], 4);
    // The first start counts as 1 and the restart as 2, within one process.
    EXPECT_EQ(prefs["entries"]["BV_PLAYER_LAUNCH_COUNT"], 2) << "a new app run";
}

// The game's file size limit stands in for a full disk: a change that cannot reach the file is
// not acknowledged as saved, and the game logs the failure once.
TEST_F(AutomationPipe, AChangeTheFullDiskCannotTakeIsNotAcknowledgedAsSaved)
{
    // Writing past the file size limit raises SIGXFSZ, which ends a process by default. Ignored,
    // the write fails with an error instead, and a started program inherits the ignored signal.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit full = original;
    // Only the soft limit drops, to 1 MiB; with the hard limit untouched, the test may raise it
    // again without privileges.
    full.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    // The child takes over the limit at its start, so it must be created between the two
    // `setrlimit` calls. Restoring the limit afterwards frees the test process and leaves the
    // child bound.
    Driver d(dataDir);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);

    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 3}})["ok"], true);
    // Takes the lines logged so far, so that the failures counted later all come from the full
    // disk.
    d.Send({{"cmd", "log"}});
    // Texts as long as a stored value may be, until the disk takes no more.
    const std::string note(AutomationDriver::MAX_VALUE_BYTES, 'n');
    std::string refused;
    json big;
    // Stops at the first answer without "ok" and remembers that key, as it is the one to delete at
    // the end. The bound of 64 keeps the test finite should the limit never bite.
    for (int i = 1; i <= 64 && refused.empty(); ++i) {
        big = d.Send({{"cmd", "setpref"}, {"key", "NOTE" + std::to_string(i)}, {"string", note}});
        if (!big.contains("ok")) {
            refused = "NOTE" + std::to_string(i);
        }
    }
    ASSERT_FALSE(refused.empty()) << "the disk filled up";
    EXPECT_TRUE(big.contains("error")) << big.dump().substr(0, 200);
    // Even a single number is refused now: the note that did not fit is still held in memory and
    // keeps the save from being written.
    const json small = d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 4}});
    EXPECT_TRUE(small.contains("error")) << "still not saved: " << small.dump();
    // Thirty more frames give the game the chance to log the failure again, which it must not do.
    d.Send({{"cmd", "frames"}, {"n", 30}});
    int failures = 0;
    const json log = d.Send({{"cmd", "log"}});
    for (const json& line : log["lines"]) {
        failures += line.get<std::string>().find("PlayerPrefs: cannot write") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1) << "logged once";
    EXPECT_EQ(d.Send({{"cmd", "prefs"}})["entries"]["LEVEL1"], 4) << "play goes on from memory";

    // Without the change that does not fit, the rest is written and acknowledged again.
    EXPECT_EQ(d.Send({{"cmd", "delpref"}, {"key", refused}})["ok"], true);
}

} // namespace

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

TEST_F(AutomationPipe, WidgetsAreReadAndClickedAndTheAdNetworkIsScripted)
{
    Driver d(dataDir);
    d.Send({{"cmd", "frames"}, {"n", 300}}); // the ad network is ready and a video loaded
    const std::string bStart = "CanvasMain/BonusBand/BonusTimer/bStart";
    json widget = d.Send({{"cmd", "widget"}, {"path", bStart}});
    ASSERT_EQ(widget["ok"], true);
    EXPECT_EQ(widget["active"], true);
    EXPECT_EQ(widget["interactable"], true) << "a video is ready";
    EXPECT_EQ(widget["color"].size(), 4u);

    EXPECT_TRUE(d.Send({{"cmd", "click"}, {"path", "Nowhere/button"}}).contains("error"));
    EXPECT_TRUE(d.Send({{"cmd", "ads"}, {"outcome", "sideways"}}).contains("error"));
    // The outcome is set before the click, because the click is what starts the video.
    EXPECT_EQ(d.Send({{"cmd", "ads"}, {"ready", true}, {"outcome", "close_early"}})["ok"], true);
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", bStart}})["ok"], true);
    json state = d.Send({{"cmd", "state"}});
    // No frame was run since the click, so the click itself must have stopped the time.
    EXPECT_EQ(state["timeScale"], 0) << "game time stops while the video plays";
    // These frames advance although the time scale is 0; if the countdown followed game time, it
    // would never end.
    d.Send({{"cmd", "frames"}, {"n", 420}}); // the overlay's countdown runs on real frame time
    state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["timeScale"], 1) << "a video closed early gives time back";
    EXPECT_EQ(state["coinTimer"], false) << "and nothing else";

    const std::string shot = (dataDir / "shot.png").string();
    EXPECT_EQ(d.Send({{"cmd", "screenshot"}, {"path", shot}})["ok"], true);
    // Checked right after the answer without another frame, so "ok" has to mean that the file is
    // already there.
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
}

} // namespace

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

// Looks for a part of a line, so text around the fragment does not matter. Each entry must be a
// string, or `get` throws; an empty list gives false.
bool HasLine(const json& lines, const std::string& fragment)
{
    for (const json& line : lines) {
        if (line.get<std::string>().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(AutomationPipe, TheFirstLogHoldsTheStartUpLines)
{
    Driver d(dataDir);
    // Sent before any other command, so what it answers was logged while the game started.
    const json log = d.Send({{"cmd", "log"}});
    ASSERT_EQ(log["ok"], true);
    EXPECT_TRUE(HasLine(log["lines"], "UpdateVersion 0 => 3")) << log.dump();
    EXPECT_TRUE(HasLine(log["lines"], "BVManager : Initialize")) << log.dump();
}

TEST_F(AutomationPipe, RequestsTheGameCannotHoldAnswerAnErrorAndTheGameGoesOn)
{
    Driver d(dataDir);
    // About 12.6 million digits: a number no numeric type holds, and a very long line as well.
    const std::string digits(12 << 20, '7');
    // 1e400 is beyond a double; 1e300 fits a double but not a float, which ends near 3.4e38.
    // 2147483648 and -2147483649 lie one past either end of a 32-bit int. The dates name a day,
    // month or year that does not exist, such as February 29 in 2025.
    const std::string lines[] = {
        R"({"cmd":"frames","n":1e400})",
        R"({"cmd":"tap","x":1e400,"y":10})",
        R"({"cmd":"frames","n":)" + digits + "}",
        R"({"cmd":"frames","n":1,"dt":1e300})",
        R"({"cmd":"tap","x":1e300,"y":10})",
        R"({"cmd":"setpref","key":"PROBE","int":1e20})",
        R"({"cmd":"setpref","key":"PROBE","int":-1e20})",
        R"({"cmd":"setpref","key":"PROBE","int":2147483648})",
        R"({"cmd":"setpref","key":"PROBE","int":-2147483649})",
        R"({"cmd":"setpref","key":"PROBE","int":1.5})",
        R"({"cmd":"setpref","key":"PROBE","float":1e300})",
        R"({"cmd":"today","date":"2026-02-30"})",
        R"({"cmd":"today","date":"2025-02-29"})",
        R"({"cmd":"today","date":"2026-04-31"})",
        R"({"cmd":"today","date":"0000-01-01"})",
        R"({"cmd":"today","date":"2026-13-01"})",
    };
    for (const std::string& line : lines) {
        // Cut to 80 characters, so a failure does not print the line with millions of digits.
        SCOPED_TRACE(line.substr(0, 80));
        const json answer = d.SendRaw(line);
        ASSERT_FALSE(answer.is_discarded()) << "the game answered";
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
    }
    // All the refused writes used this one key, so its absence covers every one of them, including
    // any stored in a rounded or clamped form.
    EXPECT_FALSE(d.Send({{"cmd", "prefs"}})["entries"].contains("PROBE")) << "nothing refused was stored";

    // The limits themselves and a leap day are taken.
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "PROBE"}, {"int", 2147483647}})["ok"], true);
    // The suffix makes the literal 64 bits wide, since 2147483648 without its sign does not fit an
    // int.
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "PROBE"}, {"int", -2147483648LL}})["ok"], true);
    EXPECT_EQ(d.Send({{"cmd", "today"}, {"date", "2024-02-29"}})["ok"], true);
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true) << "the game goes on";
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(d.Wait(), 0);
}

// A line or a text past the driver's bounds is answered with an error and never held; the
// bounds themselves are taken.
TEST_F(AutomationPipe, AnOverlongLineOrStoredTextIsRefusedAndTheNextCommandAnswered)
{
    Driver d(dataDir);
    const std::size_t line = AutomationDriver::MAX_LINE_BYTES;
    const std::size_t value = AutomationDriver::MAX_VALUE_BYTES;
    // The letter n takes one byte and needs no escape in JSON, so the stored text has exactly the
    // length asked for.
    const auto setText = [](std::size_t bytes) {
        return json{{"cmd", "setpref"}, {"key", "NOTE1"}, {"string", std::string(bytes, 'n')}}.dump();
    };
    // Spaces after a JSON value are allowed, so this command stays valid at any length and only
    // the byte count decides. Filled up to the bound it is taken; with one space more it is
    // refused.
    const std::string padded = R"({"cmd":"frames","n":1})";
    const struct {
        std::string line;
        bool taken;
    } cases[] = {
        {padded + std::string(line - padded.size(), ' '), true},
        {padded + std::string(line - padded.size() + 1, ' '), false},
        {std::string(64 * line, '{'), false},
        {setText(value), true},
        {setText(value + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line.size()) + " bytes: " + c.line.substr(0, 40));
        const json answer = d.SendRaw(c.line);
        ASSERT_FALSE(answer.is_discarded()) << "the game answered";
        EXPECT_EQ(answer.contains("ok"), c.taken) << answer.dump().substr(0, 200);
        EXPECT_EQ(answer.contains("error"), !c.taken) << answer.dump().substr(0, 200);
        // Sent after each case: were the rest of an overlong line left unread, it would be taken
        // for the start of this command.
        EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 1}})["ok"], true) << "the next line is a command of its own";
    }
    // The text one byte longer came later and was refused, so it must not have replaced or
    // shortened the one stored before it.
    EXPECT_EQ(d.Send({{"cmd", "prefs"}})["entries"]["NOTE1"].get<std::string>().size(), value)
        << "the text at the bound is the one kept";
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(d.Wait(), 0);
}

TEST_F(AutomationPipe, SigtermEndsTheSessionWhileTheDriverWaitsForACommand)
{
    Driver d(dataDir);
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true);
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 3}})["ok"], true);
    // The last command has been answered, so the game is waiting for input when the signal comes.
    d.Signal(SIGTERM);
    // A status of 0 means the game ended by itself in an orderly way; a process killed by the
    // signal would have no such exit status.
    EXPECT_EQ(d.WaitAtMost(30), 0) << "ended while waiting for the next command";

    // A clean end: the next run finds the save as it was left.
    Driver again(dataDir);
    // The second process on the same folder counts as launch 2, so the first launch was saved as
    // well as the level.
    EXPECT_EQ(again.Send({{"cmd", "prefs"}})["entries"]["BV_PLAYER_LAUNCH_COUNT"], 2);
    EXPECT_EQ(again.Send({{"cmd", "prefs"}})["entries"]["LEVEL1"], 3);
}

TEST_F(AutomationPipe, TheGameSpeaksTheLanguageOfTheLocale)
{
    const struct {
        const char* locale;
        const char* system;
    } cases[] = {{"uk_UA.UTF-8", "Ukrainian"}, {"de_DE.UTF-8", "German"}, {"C", "English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // A language saved by the case before would hide the one taken from the locale.
        std::filesystem::remove_all(dataDir);
        setenv("LC_ALL", c.locale, 1);
        Driver d(dataDir);
        // The child received its environment when it started, so removing the variable here
        // affects only processes started later.
        unsetenv("LC_ALL");
        d.Send({{"cmd", "frames"}, {"n", 2}});
        // The expected code comes from the game's own table, so the test checks the step from
        // locale to language and not the codes themselves.
        EXPECT_EQ(d.Send({{"cmd", "prefs"}})["entries"]["LANGUAGE1"],
                  Brevane::GameUtils::I18nManager::CodeOfSystemLanguage(c.system));
    }
}

TEST_F(AutomationPipe, TheLogKeepsEachBallLaunched)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    // A second ball is bought from the start; the game launches it.
    d.Send({{"cmd", "setpref"}, {"key", "BALLS-NB1"}, {"int", 2}});
    // Makes the game start again with two balls in its save.
    d.Send({{"cmd", "restart"}});
    d.Send({{"cmd", "frames"}, {"n", 600}});
    // On standard error these lines appear only with `--verbose`; the driver's log has them
    // without that option.
    EXPECT_TRUE(HasLine(d.Send({{"cmd", "log"}})["lines"], "FIRE SHOOT"));
}

TEST_F(AutomationPipe, SoundsAnswerTheEventsSinceThePreviousReadOnce)
{
    Driver d(dataDir);
    d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
    d.Send({{"cmd", "setpref"}, {"key", "BALLS-NB1"}, {"int", 2}});
    d.Send({{"cmd", "restart"}});
    d.Send({{"cmd", "frames"}, {"n", 600}});
    const json first = d.Send({{"cmd", "sounds"}});
    ASSERT_EQ(first["ok"], true);
    EXPECT_NE(std::find(first["events"].begin(), first["events"].end(), "Shoot"), first["events"].end())
        << first.dump();
    EXPECT_FALSE(first.contains("dropped")) << "ten seconds of play fit";
    // No frame runs between the two reads, so nothing new can sound and both lists must be present
    // but empty.
    const json again = d.Send({{"cmd", "sounds"}});
    EXPECT_EQ(again["events"], json::array()) << "each event is answered once";
    EXPECT_EQ(again["music"], json::array());
}

} // namespace
