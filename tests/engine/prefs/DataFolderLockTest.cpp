/*
 * Checks that a DataFolderLock admits one holder per folder, within a process and across a fork,
 * is released by its destructor, and refuses a symbolic link as its lock file.
 */
#include "TempFolder.h"

#include "engine/prefs/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using namespace engine;

namespace {

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainOnceItGoes)
{
    TempFolder folder;
    auto first = std::make_unique<DataFolderLock>(folder.path());
    ASSERT_EQ(first->state(), DataFolderLock::State::Held) << first->error();
    EXPECT_TRUE(first->error().empty());
    {
        const DataFolderLock second(folder.path());
        EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
        EXPECT_NE(second.error().find(DataFolderLock::LOCK_FILE), std::string::npos) << second.error();
    }
    // Another process is refused as well.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock other(folder.path());
        // The verdict travels as the exit code, 0 for a refused lock. _exit skips the parent's
        // test clean-up, which the child inherited and must not run.
        _exit(other.state() == DataFolderLock::State::InUse ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process took the lock";

    // Destroying the holder must free the folder, or the third lock would find it in use.
    first.reset();
    const DataFolderLock third(folder.path());
    EXPECT_EQ(third.state(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, ALinkInTheLockFilesPlaceIsNotFollowed)
{
    TempFolder folder;
    // The target does not exist, so opening the link with creation would make it appear; its
    // absence below shows that nothing went through.
    const std::filesystem::path target = folder / "elsewhere";
    std::filesystem::create_symlink(target, folder / DataFolderLock::LOCK_FILE);
    const DataFolderLock linked(folder.path());
    EXPECT_EQ(linked.state(), DataFolderLock::State::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing made through the link";
}

} // namespace
