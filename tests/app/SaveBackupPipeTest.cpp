// --export-save and --import-save through the real binary.
#include "support/GameProcess.h"

#include "engine/prefs/SqlitePrefsStore.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;
using ringburst_test::RunGame;

// Checks that a save can be exported and imported, through the command line and through the
// settings buttons, and that a refused request changes nothing. The fixture lets the real game
// write a save in folder "a"; tests export it, import it into "a" or a new folder "b", and compare
// the stored entries before and after. Those entries are read straight from the database and not
// through the game. A game holds its data folder while it runs, so it must have quit before
// another process imports into that folder or plays it.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the text is in the file before a game is started on it.
void WriteAll(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Opens the database directly, without asking the game. The entries are returned by value, so they
// outlive the store, and two results can be compared as a whole, keys, types and values together.
std::map<std::string, engine::PrefsValue> SavedEntries(const std::filesystem::path& dataDir)
{
    const engine::SqlitePrefsStore store(dataDir / "prefs.db");
    return store.entries();
}

// Provides folder "a" with a save at level 7 with 123456 coins. Folder "b" is not made here, so
// tests can use it as a fresh data folder.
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
        d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "123456"}});
        d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 7}});
        d.Send({{"cmd", "setpref"}, {"key", "STAT_TAPS1"}, {"string", "99"}});
        d.Send({{"cmd", "quit"}});
        // The game must have exited before a test starts another process on "a", as a running game
        // keeps its folder to itself.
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
    const auto before = SavedEntries(root / "a");
    // Without a known key in it, comparing two empty maps would pass and prove nothing.
    ASSERT_EQ(before.count("COINS1"), 1u);

    std::string damaged = text;
    const std::size_t coins = damaged.find("\"123456\"");
    ASSERT_NE(coins, std::string::npos);
    // The position found is that of the opening quote, so + 3 is the third digit and 123456
    // becomes 129456. The file is still well-formed JSON, which leaves the checksum to notice the
    // change.
    damaged[coins + 3] = '9';
    WriteAll(root / "damaged.json", damaged);
    // Also valid JSON, but without anything that marks it as a backup, so it is refused for a
    // different reason.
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
        EXPECT_EQ(SavedEntries(root / "a"), before) << c.file;
    }
    // Nothing ever creates "none". Only a non-zero status is asked for, since the refusal comes
    // from reading the arguments and not from the import.
    const auto [status, log] =
        RunGame({"--data-dir", (root / "a").string(), "--import-save", (root / "none").string()});
    EXPECT_NE(status, 0) << "a missing file is refused by the command line";
}

TEST_F(SaveBackupPipe, AnImportIntoAFreshDataFolderGivesIdenticalPrefsThatTheGamePlaysOn)
{
    const std::filesystem::path backup = root / "backup.json";
    ASSERT_EQ(RunGame({"--data-dir", (root / "a").string(), "--export-save", backup.string()}).first, 0);
    const auto [status, log] = RunGame({"--data-dir", (root / "b").string(), "--import-save", backup.string()});
    ASSERT_EQ(status, 0) << log;
    // Equal maps mean that no key was lost, added or changed in type on the way through the
    // backup.
    EXPECT_EQ(SavedEntries(root / "b"), SavedEntries(root / "a"));

    Driver d(root / "b");
    d.Send({{"cmd", "frames"}, {"n", 2}});
    const json state = d.Send({{"cmd", "state"}});
    // Level and coins come from the running game, which shows that it accepts the imported save
    // and not just that the entries match.
    EXPECT_EQ(state["level"], 7);
    EXPECT_EQ(state["coins"], "123456");
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

} // namespace

namespace {

using ringburst_test::Driver;
using ringburst_test::json;

// One running game goes through an export, a cancelled import, a confirmed import and three
// imports that fail. The coins are changed before each import, so the amount afterwards tells
// whether the save was replaced.
TEST_F(SaveBackupPipe, TheSettingsButtonsBackUpBesideTheSaveAndRestoreItOnceThePlayerConfirms)
{
    Driver d(root / "a");
    d.Send({{"cmd", "frames"}, {"n", 30}});
    const auto openSettings = [&d] {
        EXPECT_EQ(d.Send({{"cmd", "click"}, {"path", "CanvasMain/bandTop/buttonSetting"}})["ok"], true);
        d.Send({{"cmd", "frames"}, {"n", 2}});
    };
    const auto alert = [&d] {
        return d.Send({{"cmd", "widget"}, {"path", "PopupAlert/panel/text"}})["text"].get<std::string>();
    };
    // Stops at the open question, leaving the answer to the caller. A failed ASSERT leaves only
    // this lambda, and the test goes on after it.
    const auto clickImport = [&] {
        openSettings();
        ASSERT_EQ(
            d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonImportSave"}})["ok"],
            true);
        d.Send({{"cmd", "frames"}, {"n", 2}});
        EXPECT_EQ(d.Send({{"cmd", "widget"}, {"path", "PopupConfirmation/panel/textDescription"}})["text"],
                  "Replace your progress with this backup?");
    };
    const auto answer = [&d](const char* button) {
        ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", std::string("PopupConfirmation/panel/") + button}})["ok"], true);
        // Gives the game time to act on the answer, which for a good import includes going back to
        // the menu.
        d.Send({{"cmd", "frames"}, {"n", 30}});
    };
    // The export button asks for no path: the backup has a fixed name inside the data folder, and
    // the import button looks for it there.
    const std::filesystem::path backup = root / "a" / "ringburst-backup.json";
    openSettings();
    ASSERT_EQ(d.Send({{"cmd", "click"}, {"path", "PopupSetting/panel/scrollSetting/content/buttonExportSave"}})["ok"],
              true);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(alert(), "The save was exported to " + backup.string()) << "says where it went";
    EXPECT_TRUE(std::filesystem::exists(backup));
    d.Send({{"cmd", "click"}, {"path", "PopupAlert/panel/button"}});

    // The backup holds 123456, so 1 coin after the cancel and 123456 after the consent cannot be
    // mixed up.
    d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "1"}});
    clickImport();
    answer("buttonCancel");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["coins"], "1") << "nothing replaced without the player's yes";
    clickImport();
    answer("buttonOk");
    EXPECT_EQ(alert(), "The save was imported.");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["coins"], "123456");
    EXPECT_EQ(d.Send({{"cmd", "state"}})["status"], 1) << "back to the menu, which shows the imported save";
    d.Send({{"cmd", "click"}, {"path", "PopupAlert/panel/button"}});

    // The order matters, as each case starts from what the one before left at the backup's path:
    // the good file is overwritten, then replaced by a pipe, and then the pipe is removed.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* told;
    } cases[] = {
        {"a damaged file", [&] { WriteAll(backup, "{\"checksum\":\"damaged"); },
         "This file cannot be used; your save is unchanged."},
        {"a pipe",
         [&] {
             // mkfifo fails on a path that exists, so the damaged file goes first. A plain open of
             // a pipe for reading waits for a writer, and none comes here, so an import that did
             // so would hang.
             std::filesystem::remove(backup);
             ASSERT_EQ(::mkfifo(backup.c_str(), 0600), 0);
         },
         "This file cannot be used; your save is unchanged."},
        {"no file", [&] { std::filesystem::remove(backup); }, "No backup was found beside the save."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Set again in each round, so every failure is checked against a known amount that is not
        // in the backup.
        d.Send({{"cmd", "setpref"}, {"key", "COINS1"}, {"string", "5"}});
        clickImport();
        answer("buttonOk");
        EXPECT_EQ(alert(), c.told);
        EXPECT_EQ(d.Send({{"cmd", "state"}})["coins"], "5");
        // Closes the message, so the next round reads a new alert and not this one.
        d.Send({{"cmd", "click"}, {"path", "PopupAlert/panel/button"}});
    }
    d.Send({{"cmd", "quit"}});
    EXPECT_EQ(d.Wait(), 0);
}

// One writer per save: while a game holds its data folder, a second game and an import are
// turned away and change nothing; once it has quit, both work.
TEST_F(SaveBackupPipe, ASaveInUseByARunningGameIsNeitherPlayedTwiceNorImportedInto)
{
    const std::filesystem::path backup = root / "backup.json";
    ASSERT_EQ(RunGame({"--data-dir", (root / "a").string(), "--export-save", backup.string()}).first, 0);
    Driver running(root / "b");
    // The reply to this command shows that the game is up and holds "b" before the others try to
    // use it.
    running.Send({{"cmd", "frames"}, {"n", 5}});
    const auto before = SavedEntries(root / "b");

    const auto [imported, importLog] = RunGame({"--data-dir", (root / "b").string(), "--import-save", backup.string()});
    EXPECT_EQ(imported, 1);
    EXPECT_NE(importLog.find("in use by a running game"), std::string::npos) << importLog;
    // Five headless frames end by themselves, so a second game that was let in would return 0 here
    // and not run on.
    const auto [second, secondLog] =
        RunGame({"--headless", "--frames", "5", "--data-dir", (root / "b").string()}, std::chrono::seconds(30));
    EXPECT_EQ(second, 1);
    EXPECT_NE(secondLog.find("is in use by another game"), std::string::npos) << secondLog;
    EXPECT_EQ(SavedEntries(root / "b"), before);

    running.Send({{"cmd", "quit"}});
    // Waits for the exit and not just the reply to quit, because the folder is free only once the
    // process has let go of it.
    EXPECT_EQ(running.Wait(), 0);
    EXPECT_EQ(RunGame({"--data-dir", (root / "b").string(), "--import-save", backup.string()}).first, 0);
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", (root / "b").string()}).first, 0);
}

// The export replaces a regular file or fills an empty place, and nothing else; a folder with
// no save is not exported at all, as its empty backup would wipe a save it was imported into.
TEST_F(SaveBackupPipe, TheExportWritesOnlyOverARegularFileOrNothingAndOnlyASave)
{
    // The link case points here, so writing through the link would change this text.
    const std::filesystem::path elsewhere = root / "elsewhere.txt";
    WriteAll(elsewhere, "keep me");
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
    } refused[] = {
        {"a link", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(elsewhere, p); },
         std::filesystem::file_type::symlink},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         std::filesystem::file_type::directory},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path target = root / (std::string("target-") + c.what);
        c.make(target);
        const auto [status, log] =
            RunGame({"--data-dir", (root / "a").string(), "--export-save", target.string()}, std::chrono::seconds(30));
        EXPECT_EQ(status, 1);
        EXPECT_NE(log.find("is not a regular file"), std::string::npos) << log;
        // symlink_status looks at the link itself; status would follow it and report the regular
        // file behind it.
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), c.type) << "left as it was";
    }
    EXPECT_EQ(ReadAll(elsewhere), "keep me");
    // A refused export must not leave a partly written file beside its target either.
    for (const std::filesystem::path& p : std::filesystem::directory_iterator(root)) {
        EXPECT_EQ(p.filename().string().find(".partial"), std::string::npos) << p;
    }

    const std::filesystem::path regular = root / "regular.json";
    WriteAll(regular, "old");
    EXPECT_EQ(RunGame({"--data-dir", (root / "a").string(), "--export-save", regular.string()}).first, 0);
    // The text "old" does not contain this marker, so finding it proves that new content was
    // written.
    EXPECT_NE(ReadAll(regular).find("ringburst-save"), std::string::npos) << "a regular file is replaced";

    std::filesystem::create_directories(root / "empty");
    const std::filesystem::path fromEmpty = root / "from-empty.json";
    // One folder exists without a save and the other does not exist; both must give the same
    // message and no backup file.
    for (const std::filesystem::path& folder : {root / "empty", root / "missing"}) {
        SCOPED_TRACE(folder.filename().string());
        const auto [status, log] = RunGame({"--data-dir", folder.string(), "--export-save", fromEmpty.string()});
        EXPECT_EQ(status, 1);
        EXPECT_NE(log.find("there is no save in"), std::string::npos) << log;
        EXPECT_FALSE(std::filesystem::exists(fromEmpty));
    }
    EXPECT_FALSE(std::filesystem::exists(root / "missing")) << "a mistyped folder is not made";
}

} // namespace
