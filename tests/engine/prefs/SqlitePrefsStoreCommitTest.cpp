/*
 * Makes commits fail and checks that the store logs the failure once, keeps the changes in memory
 * and writes them at a later commit. One test blocks writing with a lock held by a second
 * connection; the other limits file size in a forked child, so the limit and the ignored signal do
 * not touch the test process. The child sends its findings back through a pipe, and the parent
 * then reopens the file to see what was stored.
 */
#include "RawDatabase.h"
#include "TempFolder.h"

#include "engine/Debug.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

using namespace engine;

namespace {

int ErrorLines(const LogCapture& log)
{
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("cannot write") != std::string::npos;
    }));
}

TEST(SqlitePrefsStoreCommit, AFailedCommitIsLoggedOnceKeepsItsChangesAndRetriesThemAtTheNextCommit)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    SqlitePrefsStore store(file);
    store.Set("LEVEL1", 1);
    store.Set("COINS1", std::string("5"));
    store.Commit();

    RawDatabase other(file);
    // Takes SQLite's write lock without changing anything, so commits fail until the ROLLBACK,
    // while the store's memory can still change.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), 0);
    LogCapture log;
    store.Set("LEVEL1", 2);
    store.Commit();
    EXPECT_FALSE(store.writing());
    EXPECT_TRUE(store.hasUnsavedChanges());
    store.Delete("COINS1");
    store.Set("SOUNDEFFECT1", 0);
    store.Commit();
    store.Save();
    // Two commits and a save have been tried under the lock by now, yet one line is expected.
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_EQ(std::get<int>(*store.Get("LEVEL1")), 2);
    EXPECT_EQ(store.Get("COINS1"), nullptr);
    ASSERT_EQ(other.Exec("ROLLBACK"), 0);
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'LEVEL1'"), "1");

    store.Commit();
    EXPECT_TRUE(store.writing());
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(log.Contains("again"));
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'LEVEL1'"), "2");
    EXPECT_EQ(other.Query("SELECT count(*) FROM prefs WHERE key = 'COINS1'"), "0");
    EXPECT_EQ(other.Query("SELECT type || ':' || value FROM prefs WHERE key = 'SOUNDEFFECT1'"), "int:0");
}

// Runs in a child process, whose file size limit stands in for a full disk. Returns what went
// wrong; empty when everything behaved.
std::string FillTheDiskThenFreeIt(const std::filesystem::path& file)
{
    // By default this signal kills a process that writes past the limit; when it is ignored, the
    // write returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    SqlitePrefsStore store(file);
    store.Set("LEVEL1", 1);
    store.Commit();
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    std::filesystem::path log = file;
    log += "-wal";
    rlimit full = original;
    // The larger of the two sizes lets both files be rewritten in place but not grow past it. Only
    // the soft limit is lowered, so it can be raised again below.
    full.rlim_cur = std::max(std::filesystem::file_size(file), std::filesystem::file_size(log));
    setrlimit(RLIMIT_FSIZE, &full);

    LogCapture capture;
    store.Set("BIG1", std::string(256 * 1024, 'b'));
    store.Commit();
    if (store.writing()) {
        return "a commit that cannot grow the log succeeded";
    }
    store.Set("LEVEL1", 2);
    store.Commit();
    store.Save();
    if (ErrorLines(capture) != 1) {
        return "expected one logged failure, saw " + std::to_string(ErrorLines(capture));
    }
    if (std::get<int>(*store.Get("LEVEL1")) != 2) {
        return "the value in memory was lost";
    }
    setrlimit(RLIMIT_FSIZE, &original);
    store.Commit();
    if (!store.writing()) {
        return "the commit after the disk had room again failed";
    }
    return "";
}

TEST(SqlitePrefsStoreCommit, AFullDiskIsLoggedOnceAndTheChangesReachTheFileOnceThereIsRoom)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        const std::string failure = FillTheDiskThenFreeIt(file);
        const ssize_t written = write(report[1], failure.data(), failure.size());
        // _exit skips destructors and the rest of the test run, so objects copied by fork are
        // cleaned up in the parent alone.
        _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    // If the parent kept this end open, the read loop would never see the end of the data.
    close(report[1]);
    std::string failure;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) {
        failure.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_EQ(failure, "");

    // A new store has only the file to read from.
    SqlitePrefsStore reopened(file);
    ASSERT_NE(reopened.Get("LEVEL1"), nullptr);
    EXPECT_EQ(std::get<int>(*reopened.Get("LEVEL1")), 2);
    ASSERT_NE(reopened.Get("BIG1"), nullptr);
    EXPECT_EQ(std::get<std::string>(*reopened.Get("BIG1")).size(), 256u * 1024u);
}

} // namespace
