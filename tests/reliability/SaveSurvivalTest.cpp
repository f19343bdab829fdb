// The save under hostile conditions: the game killed at random moments, damaged files, damaged
// entries. Each case runs the real binary.
#include "support/GameProcess.h"

#include <sqlite3.h>

#include <fstream>
#include <random>
#include <regex>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;
using ringburst_test::RunGame;

namespace fs = std::filesystem;

// Gives each test an empty data folder and the means to look at the save from outside the game,
// through SQLite itself. The save is inspected once the game has ended, so the answers describe
// what reached the disk.
class SaveSurvival : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs apart. In a parameterised test the name
        // contains a slash, so the folder lies one level deeper and needs `create_directories`.
        dir = fs::temp_directory_path() / ("ringburst-rel-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path db() const { return dir / "prefs.db"; }

    /// Opens the database read-only and answers `PRAGMA integrity_check` and one stored text.
    std::pair<std::string, std::string> Inspect(const std::string& key) const
    {
        sqlite3* handle = nullptr;
        // Stays as it is when the check yields no row, so a file that opens but cannot be read is
        // not mistaken for a sound one.
        std::string integrity = "cannot open";
        std::string value;
        // Read-only, so that looking does not create a missing database.
        if (sqlite3_open_v2(db().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW) {
                integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            }
            sqlite3_finalize(s);
            if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
                // The statement is finalized before it is prepared again above, and SQLite is told
                // to take its own copy of the key.
                sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                // A stored NULL comes back as a null pointer, which must not be made into a
                // string. A missing key, a NULL and an empty text therefore all read as "".
                if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) != nullptr) {
                    value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                }
            }
            sqlite3_finalize(s);
        }
        // SQLite wants the handle closed even when opening failed, and accepts a null one.
        sqlite3_close(handle);
        return {integrity, value};
    }

    bool HasAsideFile() const
    {
        for (const auto& e : fs::directory_iterator(dir)) {
            // Matched by its beginning, since the rest of the name is not fixed.
            if (e.path().filename().string().starts_with("prefs.db.corrupt-")) {
                return true;
            }
        }
        return false;
    }

    fs::path dir;
};

TEST_F(SaveSurvival, AGameKilledAtRandomMomentsKeepsEveryChangeMadeAFrameBefore)
{
    // A fixed seed repeats the same step counts and delays in every run; where exactly the kill
    // lands still depends on the machine.
    std::mt19937 random(2026);
    // Counts across all the kills, so each new game goes on from the value the last one left. If
    // the first writes 1 to 4 and is killed, the save must hold 4 and the next game begins with 5.
    int committed = 0;
    for (int kill = 0; kill < 12; ++kill) {
        Driver game(dir);
        const int steps = std::uniform_int_distribution<int>(1, 25)(random);
        for (int i = 0; i < steps; ++i) {
            const json answer =
                game.Send({{"cmd", "setpref"}, {"key", "RELIABILITY1"}, {"string", std::to_string(committed + 1)}});
            ASSERT_EQ(answer["ok"], true);
            // At least one frame follows every change before the next command. That frame is what
            // the test's promise rests on: a change counts as kept once a frame has passed.
            game.Send({{"cmd", "frames"}, {"n", 1 + static_cast<int>(random() % 3)}});
            ++committed;
        }
        // Killed in the middle of a run of frames, whatever the game is writing then.
        game.Post({{"cmd", "frames"}, {"n", 5000}});
        // Waits 0 to 40 milliseconds so that the kills fall at different points of the run.
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 40000)(random)));
        game.Kill();
        const auto [integrity, value] = Inspect("RELIABILITY1");
        ASSERT_EQ(integrity, "ok") << "after kill " << kill;
        // Must be exactly the last number: a smaller one means a lost change, even in a file that
        // is otherwise intact.
        ASSERT_EQ(value, std::to_string(committed)) << "after kill " << kill;
    }
}

// One way of spoiling a closed save, with what the next start must do about it: whether the old
// file is set aside and which text the log has to contain.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& db);
    bool movedAside;
    const char* logFragment;
};

// Cuts the file in half, so its header survives but names more pages than are left.
void Truncate(const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }
void ZeroFirstPage(const fs::path& db)
{
    // Opened for reading and writing, because opening for writing alone would empty the file and
    // leave nothing but zeros.
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    // Covers the header at the start of the file, by which SQLite recognises a database, and
    // leaves the later bytes alone.
    const std::string zeros(4096, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}
void NotADatabase(const fs::path& db) { std::ofstream(db, std::ios::trunc) << "this is a shopping list, not a save\n"; }

class DamagedFiles : public SaveSurvival, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFiles, AreKeptAsideLoggedAndReplacedByAFreshSave)
{
    {
        // The game must have ended before its file is damaged, hence the wait and the block that
        // ends the driver's life.
        Driver game(dir);
        game.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 5}});
        game.Send({{"cmd", "quit"}});
        game.Wait();
    }
    // SQLite could bring intact pages back from a leftover write-ahead log and hide the damage. A
    // file that is not there is no error for `fs::remove`.
    fs::remove(dir / "prefs.db-wal");
    fs::remove(dir / "prefs.db-shm");
    GetParam().apply(db());
    // Started without the driver: the game runs its 120 frames on the damaged save and ends by
    // itself, giving an exit status and the log.
    const auto [status, log] = RunGame({"--headless", "--frames", "120", "--data-dir", dir.string()});
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find(GetParam().logFragment), std::string::npos) << log;
    EXPECT_EQ(HasAsideFile(), GetParam().movedAside);
    // Checks the new file's soundness and not the old level, which is not expected to come back.
    EXPECT_EQ(Inspect("LEVEL1").first, "ok") << "a working save replaced the damaged one";
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedFiles,
                         ::testing::Values(Damage{"truncated", Truncate, true, "prefs.db"},
                                           Damage{"zeroed_page", ZeroFirstPage, true, "prefs.db"},
                                           Damage{"not_a_database", NotADatabase, true, "prefs.db"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text that is not a valid number for its key, and the key the log must name when the game meets
// it.
struct BadText {
    const char* name;
    const char* key;
    const char* text;
    const char* logKey;
};

class DamagedEntries : public SaveSurvival, public ::testing::WithParamInterface<BadText> {};

TEST_P(DamagedEntries, AreLoggedByKeyReadAsTheDefaultAndLeftAlone)
{
    {
        Driver game(dir);
        // Written through the game as a string, so the file itself is sound and just this entry is
        // bad.
        game.Send({{"cmd", "setpref"}, {"key", GetParam().key}, {"string", GetParam().text}});
        game.Send({{"cmd", "quit"}});
        game.Wait();
    }
    const auto [status, log] = RunGame({"--headless", "--frames", "60", "--data-dir", dir.string()});
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find(GetParam().logKey), std::string::npos) << log;
    // Looked for with its quotation marks, because a bare text as short as -1 could turn up in the
    // log for other reasons.
    EXPECT_EQ(log.find(std::string("\"") + GetParam().text + "\""), std::string::npos) << "the value is never logged";
    // Unlike a damaged file, a bad entry is not replaced on reading; the stored text has to be the
    // same, character for character.
    EXPECT_EQ(Inspect(GetParam().key).second, GetParam().text) << "kept until the game writes that key";
}

// Each text breaks the number in its own way: a minus sign, a plus sign, letters after valid
// digits, and 2 to the power of 64, one more than an unsigned 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedEntries,
                         ::testing::Values(BadText{"minus_one", "COINS1", "-1", "COINS1"},
                                           BadText{"plus_seven", "COINS1", "+7", "COINS1"},
                                           BadText{"trailing_letters", "COINS1", "12abc", "COINS1"},
                                           BadText{"too_large", "COINS1", "18446744073709551616", "COINS1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept, a damaged first day would lock the day-locked rows for good: the days count from today.
TEST_F(SaveSurvival, ADamagedFirstDayIsLoggedAndReplacedByToday)
{
    const std::string text = "the day before yesterday";
    {
        Driver game(dir);
        // Planted in a first game, so that the second one finds it already stored when it starts.
        game.Send({{"cmd", "setpref"}, {"key", "DAYSTART1"}, {"string", text}});
        game.Send({{"cmd", "quit"}});
        game.Wait();
    }
    const auto [status, log] = RunGame({"--headless", "--frames", "60", "--data-dir", dir.string()});
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("DAYSTART1"), std::string::npos) << log;
    EXPECT_EQ(log.find(text), std::string::npos) << "the value is never logged";
    // The whole value must have the form of a date such as 2026-03-10. Only the form is checked,
    // so the test does not depend on the day it runs.
    EXPECT_TRUE(std::regex_match(Inspect("DAYSTART1").second, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")))
        << Inspect("DAYSTART1").second;
}

} // namespace
