// --export-save and --import-save through the real binary.
#include "support/GameProcess.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <fstream>
#include <sstream>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;
using ringburst_test::RunGame;

// Binary mode keeps the bytes as they are, with no change to line ends.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// game process reads it.
void WriteAll(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Reads the database directly, without the game. The entries are copied out because the store is
// closed on return; call it when no game is running on the folder, so that the result is settled.
std::map<std::string, engine::PrefsValue> SavedEntries(const std::filesystem::path& dataDir)
{
    const engine::SqlitePrefsStore store(dataDir / "prefs.db");
    return store.entries();
}

class SaveBackupPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("ringburst-backup-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // A save the game itself wrote: a few frames of play plus some progress.
        Driver d(root / "a");
        d.Send({{"cmd", "frames"}, {"n", 30}});
        // These values are easy to recognise later: the coins are searched for in the backup text,
        // and coins and level are read back from the imported save.
        d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "123456"}});
        d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 7}});
        d.Send({{"cmd", "setpref"}, {"key", "STAT_TAPS1"}, {"string", "99"}});
        d.Send({{"cmd", "quit"}});
        // Waiting for the process to end makes sure the save is complete before a test opens it.
        EXPECT_EQ(d.Wait(), 0);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

TEST_F(SaveBackupPipe, ADamagedByteOrAForeignFileIsRefusedAndTheSaveStaysAsItWas)
{
    const std::filesystem::path backup = root / "backup.json";
    ASSERT_EQ(RunGame({"--data-dir", (root / "a").string(), "--export-save", backup.string()}).first, 0);
    const std::string text = ReadAll(backup);
    // Taken once and compared after each refused import, so a change made by the first file would
    // also show up.
    const auto before = SavedEntries(root / "a");
    // Two empty maps would be equal, so the comparison below is worth something only if the save
    // has entries.
    ASSERT_EQ(before.count("COINS1"), 1u);

    std::string damaged = text;
    // The quotes are part of the search, so coins + 3 is the third digit: "123456" becomes
    // "129456". Length and JSON syntax stay valid, which leaves the checksum as the only way to
    // notice the damage.
    const std::size_t coins = damaged.find("\"123456\"");
    ASSERT_NE(coins, std::string::npos);
    damaged[coins + 3] = '9';
    WriteAll(root / "damaged.json", damaged);
    // Valid JSON without the content of a backup, so it must be refused for a different reason
    // than the damaged file.
    WriteAll(root / "foreign.json", R"({"hello":"world"})");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"damaged.json", "checksum does not match"}, {"foreign.json", "not a save backup of this game"}};
    for (const auto& c : cases) {
        const auto [status, log] =
            RunGame({"--data-dir", (root / "a").string(), "--import-save", (root / c.file).string()});
        EXPECT_EQ(status, 1) << c.file;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("the save is unchanged"), std::string::npos) << log;
        // Compares every entry, not only the coins, to catch an import that was applied in part.
        EXPECT_EQ(SavedEntries(root / "a"), before) << c.file;
    }
    const auto [status, log] =
        RunGame({"--data-dir", (root / "a").string(), "--import-save", (root / "none").string()});
    EXPECT_NE(status, 0) << "a missing file is refused by the command line";
}

TEST_F(SaveBackupPipe, AnImportIntoAFreshDataFolderGivesIdenticalPrefsThatTheGamePlaysOn)
{
    const std::filesystem::path backup = root / "backup.json";
    ASSERT_EQ(RunGame({"--data-dir", (root / "a").string(), "--export-save", backup.string()}).first, 0);
    // Folder "b" does not exist yet, so the import has to create both the folder and the save.
    const auto [status, log] = RunGame({"--data-dir", (root / "b").string(), "--import-save", backup.string()});
    ASSERT_EQ(status, 0) << log;
    // Compared before the game is started on "b", because play would change its entries.
    EXPECT_EQ(SavedEntries(root / "b"), SavedEntries(root / "a"));

    // Equal entries are not enough: the game must also start from them and show the same level and
    // coins.
    Driver d(root / "b");
    d.Send({{"cmd", "frames"}, {"n", 2}});
    const json state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["level"], 7);
    EXPECT_EQ(state["coins"], "123456");
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

} // namespace

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

// One running game exports, imports and then refuses a broken backup, with no restart in between.
// Each step changes the coins first, so the value read afterwards tells which save is in use.
TEST_F(SaveBackupPipe, TheSettingsButtonsBackUpBesideTheSaveAndRestoreIt)
{
    Driver d(root / "a");
    d.Send({{"cmd", "frames"}, {"n", 30}});
    const auto openSettings = [&d] {
        EXPECT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMain/bandTop/buttonSetting"}})["ok"], true);
        d.Send({{"cmd", "frames"}, {"n", 2}});
    };
    // Reads the text of the alert on screen, which is how the game tells the player the outcome.
    const auto alert = [&d] {
        return d.Send({{"cmd", "widget"}, {"path", "PopupAlert/panel/text"}})["text"].get<std::string>();
    };
    openSettings();
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonExportSave"}})["ok"],
              true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(alert(), "The save was exported to the data folder.");
    EXPECT_TRUE(std::filesystem::exists(root / "a" / "ringburst-backup.json"));
    // Closes the alert, so that the next text read belongs to the next action.
    d.Send({{"cmd", "click"}, {"path", "PopupAlert/panel/button"}});

    // Moves the coins away from the exported 123456; without this, an import that did nothing
    // would pass.
    d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "1"}});
    openSettings();
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonImportSave"}})["ok"],
              true);
    // More frames than after the export, since a successful import also takes the game back to the
    // menu.
    d.Send({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(alert(), "The save was imported.");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["coins"], "123456");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["status"], 1) << "back to the menu, which shows the imported save";
    d.Send({{"cmd", "click"}, {"path", "PopupAlert/panel/button"}});

    // Overwrites the good backup with text cut off inside a string, which is not valid JSON.
    WriteAll(root / "a" / "ringburst-backup.json", "{\"checksum\":\"damaged");
    // 5 differs from both the exported 123456 and the earlier 1, so finding it again shows that
    // nothing was restored.
    d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "5"}});
    openSettings();
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonImportSave"}})["ok"],
              true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(alert(), "This file cannot be used; your save is unchanged.");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["coins"], "5");
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

} // namespace
