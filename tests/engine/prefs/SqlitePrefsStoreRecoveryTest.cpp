/*
 * Puts damaged, unreadable, unwritable or foreign things where SqlitePrefsStore expects its file,
 * and checks what the store does with them. A typical test prepares the path in a temporary
 * folder, starts a LogCapture, opens a store in an inner scope so that it closes again, and then
 * looks at the files on disk, the log and often a second store. Files the store has moved away are
 * found through AsideFiles. Tests about permissions hold a FilePermissionsEnforced, since root
 * would otherwise pass through the file modes.
 */
#include "FilePermissionsEnforced.h"
#include "RawDatabase.h"
#include "TempFolder.h"

#include "engine/Debug.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Reads in binary, byte for byte. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A name as the log quotes it.
std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    quoted += name;
    quoted += '"';
    return quoted;
}

// Compares file contents without printing them: they are large and binary.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    // Stops at the first mismatch or at the end of the shorter string, so for "abc" against "abcd"
    // the reported byte is 3.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, first difference at byte " << at;
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files beside `file` whose names start with its name and the moved-aside suffix.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + SqlitePrefsStore::ASIDE_SUFFIX;
    std::vector<std::filesystem::path> found;
    // Matching by prefix also picks up the -shm and -wal companions of a moved file. Directory
    // order is unspecified, so the result is sorted, which puts a moved database ahead of its own
    // companions.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Counts lines that contain the path anywhere. A line naming a moved-aside file counts too,
// because its path begins with this one; searching for the Quoted path matches only the exact
// name.
int ErrorLinesAbout(const LogCapture& log, const std::filesystem::path& file)
{
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(file.string()) != std::string::npos;
    }));
}

// A real preference file of a few dozen pages, closed.
std::string HealthyDatabase(const std::filesystem::path& file)
{
    {
        // The inner scope closes the store before the bytes are read. 300 values of 100 characters
        // make at least 30,000 bytes, enough for a cut in the middle to lose whole pages.
        SqlitePrefsStore store(file);
        for (int i = 0; i < 300; ++i) {
            store.Set("KEY" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    return ReadFile(file);
}

struct DamagedFile {
    const char* name;
    // Leaves a damaged file at the path and returns its bytes.
    std::function<std::string(const std::filesystem::path&)> make;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedPrefsFile : public ::testing::TestWithParam<DamagedFile> {
protected:
    // Must stay declared before file, whose initialiser uses it.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

TEST_P(DamagedPrefsFile, IsMovedAsideWholeLoggedAndReplacedByAWorkingStore)
{
    // The damaged bytes are kept before any store sees them, and the log capture starts
    // afterwards, so it holds nothing from building the file.
    const std::string original = GetParam().make(file);
    LogCapture log;
    {
        SqlitePrefsStore store(file);
        EXPECT_TRUE(store.writing());
        EXPECT_TRUE(store.entries().empty());
        store.Set("LEVEL1", 2);
    }
    const std::vector<std::filesystem::path> aside = AsideFiles(file);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadFile(aside[0]), original));
    EXPECT_TRUE(log.Contains(Quoted(file.string())));
    EXPECT_TRUE(log.Contains(Quoted(aside[0].string())));

    // The replacement must be a sound file in its own right: it opens with the value stored, and
    // no second file is moved aside.
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(std::get<int>(*reopened.Get("LEVEL1")), 2);
    EXPECT_EQ(AsideFiles(file).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefsFile,
                         ::testing::Values(DamagedFile{"Garbage",
                                                       [](const std::filesystem::path& file) {
                                                           std::string bytes;
                                                           for (int i = 0; i < 200; ++i) {
                                                               bytes += "not a database " + std::to_string(i) + "\n";
                                                           }
                                                           WriteFile(file, bytes);
                                                           return bytes;
                                                       }},
                                           DamagedFile{"TruncatedToHalf",
                                                       [](const std::filesystem::path& file) {
                                                           const std::string whole = HealthyDatabase(file);
                                                           // The SQLite header survives in the first half but
                                                           // describes more pages than the file still holds.
                                                           WriteFile(file, whole.substr(0, whole.size() / 2));
                                                           return whole.substr(0, whole.size() / 2);
                                                       }},
                                           DamagedFile{"TruncatedInsideTheHeader",
                                                       [](const std::filesystem::path& file) {
                                                           // An SQLite header is 100 bytes long, so 50 bytes
                                                           // end in the middle of it.
                                                           const std::string head = HealthyDatabase(file).substr(0, 50);
                                                           WriteFile(file, head);
                                                           return head;
                                                       }},
                                           DamagedFile{"AnotherProgramsTable",
                                                       [](const std::filesystem::path& file) {
                                                           // This is an intact database whose prefs table has
                                                           // other columns, so an integrity check alone would
                                                           // accept it. The temporary connection closes at the
                                                           // end of the statement, before the file is read.
                                                           RawDatabase(file).Exec(
                                                               "CREATE TABLE prefs (name TEXT, data BLOB)");
                                                           return ReadFile(file);
                                                       }}),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the case names have no spaces.
                             return std::string(info.param.name);
                         });

TEST(DamagedPrefsFileCompanions, TheLogAndSharedMemoryFilesMoveWithIt)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    WriteFile(file, std::string(4096, 'g'));
    // SQLite finds a write-ahead log by the database's name, so one left behind would be paired
    // with the fresh database.
    WriteFile(folder / "prefs.db-wal", "an old write-ahead log");
    WriteFile(folder / "prefs.db-shm", "old shared memory");
    {
        SqlitePrefsStore store(file);
        EXPECT_TRUE(store.writing());
    }
    const std::vector<std::filesystem::path> aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 3u);
    // The sorted order is the database, then -shm, then -wal, and each companion keeps the new
    // name of its database as its stem.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-shm");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(ReadFile(aside[2]), "an old write-ahead log");
}

TEST(DamagedPrefsFileCompanions, ASecondDamagedFileInTheSameSecondGetsItsOwnName)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    // Each pass closes its store, and the next one overwrites the fresh database with new garbage.
    // If both chose the same aside name, the first file would be lost and only one would be
    // counted.
    for (const char fill : {'a', 'b'}) {
        WriteFile(file, std::string(4096, fill));
        SqlitePrefsStore store(file);
        EXPECT_TRUE(store.writing());
    }
    std::vector<std::string> contents;
    for (const auto& aside : AsideFiles(file)) {
        contents.push_back(ReadFile(aside));
    }
    // Sorted by content, since the order of the names need not be the order in which the files
    // were moved.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(SameBytes(contents[0], std::string(4096, 'a')));
    EXPECT_TRUE(SameBytes(contents[1], std::string(4096, 'b')));
}

TEST(UnreadablePrefsFile, IsMovedAsideWithItsDataIntact)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        SqlitePrefsStore store(file);
        store.Set("LEVEL1", 12);
    }
    // Mode 0 forbids reading and writing the file, while renaming it needs only write permission
    // on the folder.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    LogCapture log;
    {
        // Declared before the store so that it outlives it: the file modes bind during closing as
        // well.
        FilePermissionsEnforced enforced;
        SqlitePrefsStore store(file);
        EXPECT_TRUE(store.writing());
        EXPECT_EQ(store.Get("LEVEL1"), nullptr);
        store.Set("LEVEL1", 1);
    }
    const std::vector<std::filesystem::path> aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(Quoted(aside[0].string())));
    ASSERT_EQ(::chmod(aside[0].c_str(), 0600), 0);
    // Opens the moved file itself as a store. Finding 12 and not 1 shows that the new store's
    // write went to the new file.
    SqlitePrefsStore kept(aside[0]);
    EXPECT_EQ(std::get<int>(*kept.Get("LEVEL1")), 12);
}

TEST(PrefsFileRows, ARowWhoseValueDoesNotMatchItsTypeIsSkippedAndLoggedByKeyOnly)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        SqlitePrefsStore store(file);
        store.Set("LEVEL1", 3);
    }
    {
        RawDatabase raw(file);
        // Three mismatches: text in an int row, a number above the int maximum of 2147483647, and
        // a type name the store does not know.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('DEVICE1', 'int', 'device-7f3a19'),"
                           " ('BIG1', 'int', 1099511627776), ('ODD1', 'blob', 'device-7f3a19')"),
                  0);
    }
    LogCapture log;
    SqlitePrefsStore store(file);
    EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 3);
    EXPECT_EQ(store.entries().size(), 1u);
    for (const char* key : {"DEVICE1", "BIG1", "ODD1"}) {
        EXPECT_TRUE(log.Contains(Quoted(key))) << key;
    }
    // Keys may be logged but values may not. Searching for a fragment also catches a value that
    // was only partly printed.
    EXPECT_FALSE(log.Contains("7f3a19"));
    EXPECT_FALSE(log.Contains("1099511627776"));
    // Bad rows cost only themselves; the file stays in place with its good rows.
    EXPECT_TRUE(AsideFiles(file).empty());
}

class ReadOnlyFolder : public ::testing::Test {
protected:
    // With 0500 the owner can list and enter the folder but not create, rename or remove entries,
    // so SQLite cannot add a journal beside the database. A failed ASSERT leaves only this helper,
    // not the calling test.
    void MakeReadOnly() { ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0); }
    void MakeWritable() { ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0); }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

TEST_F(ReadOnlyFolder, PlayGoesOnFromMemoryWithTheSavedValuesAndCatchesUpWhenWritable)
{
    {
        SqlitePrefsStore store(file);
        store.Set("LEVEL1", 4);
        store.Set("COINS1", std::string("90"));
        store.Set("SOUNDMUSIC1", 1);
    }
    LogCapture log;
    {
        FilePermissionsEnforced enforced;
        MakeReadOnly();
        SqlitePrefsStore store(file);
        EXPECT_FALSE(store.writing());
        EXPECT_EQ(ErrorLinesAbout(log, file), 1);
        ASSERT_NE(store.Get("LEVEL1"), nullptr);
        EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 4);

        // These changes span two commits and a save that cannot reach the disk. The store has to
        // serve them from memory and keep them, the deletion included, for a later write.
        store.Set("LEVEL1", 5);
        store.Commit();
        store.Set("COINS1", std::string("100"));
        store.Delete("SOUNDMUSIC1");
        store.Commit();
        store.Save();
        EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 5);
        EXPECT_EQ(std::get<std::string>(*store.Get("COINS1")), "100");
        // Still the one line from opening: the failed writes since then add no further errors.
        EXPECT_EQ(ErrorLinesAbout(log, file), 1);
        EXPECT_TRUE(AsideFiles(file).empty());

        MakeWritable();
        // Nothing was set since the last attempt, so this commit succeeds only by writing the
        // changes still waiting.
        store.Commit();
        EXPECT_TRUE(store.writing());
        EXPECT_TRUE(log.Contains("again"));
    }
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(std::get<int>(*reopened.Get("LEVEL1")), 5);
    EXPECT_EQ(std::get<std::string>(*reopened.Get("COINS1")), "100");
    // The deletion made while the folder was read-only must reach the file as well, or the old
    // value would come back here.
    EXPECT_EQ(reopened.Get("SOUNDMUSIC1"), nullptr);
}

TEST_F(ReadOnlyFolder, WithNoFileYetTheStoreStillWorksInMemoryAndSaysWhatIsLostAtClose)
{
    FilePermissionsEnforced enforced;
    MakeReadOnly();
    // Outlives the store, because the message about lost changes appears only when the store
    // closes.
    LogCapture log;
    {
        SqlitePrefsStore store(file);
        EXPECT_FALSE(store.writing());
        EXPECT_EQ(ErrorLinesAbout(log, file), 1);
        store.Set("LEVEL1", 2);
        store.Commit();
        EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 2);
        EXPECT_EQ(ErrorLinesAbout(log, file), 1);
        EXPECT_FALSE(log.Contains("lost"));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains("lost"));
}

TEST_F(ReadOnlyFolder, ADamagedFileThatCannotBeMovedIsLeftUntouched)
{
    const std::string garbage(8192, 'z');
    // Moving the file aside is a rename, which the read-only folder refuses. The store then has to
    // leave the garbage alone and run from memory.
    WriteFile(file, garbage);
    FilePermissionsEnforced enforced;
    MakeReadOnly();
    LogCapture log;
    {
        SqlitePrefsStore store(file);
        EXPECT_FALSE(store.writing());
        store.Set("LEVEL1", 2);
        store.Commit();
        EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 2);
        // Even once the folder can be written, this store's commit must not overwrite or move the
        // file it could not replace at opening.
        MakeWritable();
        store.Commit();
    }
    EXPECT_TRUE(log.Contains(Quoted(file.string())));
    EXPECT_TRUE(SameBytes(ReadFile(file), garbage));
    EXPECT_TRUE(AsideFiles(file).empty());
}

} // namespace

// A pipe in the save's place would block the first read for ever (and a writer could feed it
// anything); a folder or a pipe is nobody's save to replace. The store plays on from memory.
TEST(NotARegularFile, InTheSavesPlaceIsNeitherReadNorReplaced)
{
    // One kind of non-file: how to make it at the path, and the type that must still be there
    // afterwards.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        c.make(file);
        LogCapture log;
        {
            SqlitePrefsStore store(file);
            EXPECT_FALSE(store.writing());
            store.Set("LEVEL1", 2);
            store.Commit();
            EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 2) << "play goes on from memory";
            // The commit wrote nothing, so the change has to stay marked as unsaved.
            EXPECT_TRUE(store.hasUnsavedChanges());
        }
        EXPECT_TRUE(log.Contains("is not a regular file"));
        // Reads the type of the entry itself without opening it, so the check cannot block on the
        // pipe.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.type) << "left where it was";
        EXPECT_TRUE(AsideFiles(file).empty());
    }
}
