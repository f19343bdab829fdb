/*
 * Tests how the folder for saved preferences is chosen, created and used. The first test passes
 * the environment in as plain values, so nothing in the process changes; the last sets the real
 * variable through a scoped guard and follows the path to an opened store. Those between create
 * folders under a temporary one and look at modes and captured log lines. The open store is
 * process-wide, so the last test lets go of it before it ends.
 */
#include "TempFolder.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(DataFolderResolve, TheExplicitFolderWinsThenXdgDataHomeThenTheHomeFolder)
{
    struct Case {
        const char* explicitFolder;
        DataFolder::Environment environment;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"/srv/saves", {.xdgDataHome = "/xdg", .home = "/home/p"}, "/srv/saves"},
        {"relative/saves", {.xdgDataHome = "/xdg", .home = "/home/p"}, "relative/saves"},
        {"", {.xdgDataHome = "/xdg", .home = "/home/p"}, "/xdg/ringburst"},
        {"", {.xdgDataHome = "", .home = "/home/p"}, "/home/p/.local/share/ringburst"},
        // A relative XDG_DATA_HOME is not a valid setting.
        {"", {.xdgDataHome = "xdg", .home = "/home/p"}, "/home/p/.local/share/ringburst"},
        {"", {.xdgDataHome = "", .home = ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::Resolve(c.explicitFolder, c.environment), std::filesystem::path(c.expected))
            << "explicit \"" << c.explicitFolder << "\", XDG_DATA_HOME \"" << c.environment.xdgDataHome << "\", HOME \""
            << c.environment.home << "\"";
    }
}

mode_t ModeOf(const std::filesystem::path& folder)
{
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    // Keeps the permission bits and drops the file type: a folder's 040700 becomes 0700. After a
    // failed stat the zeroed struct makes this 0.
    return info.st_mode & 07777;
}

TEST(DataFolderCreate, MakesMissingFoldersPrivateAndLeavesExistingOnesAlone)
{
    TempFolder temp;
    // The mode must differ from the 0700 expected of new folders, or the check on this folder
    // below could not show that it was left alone.
    ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
    const std::filesystem::path folder = temp / "share/ringburst";
    ASSERT_TRUE(DataFolder::Create(folder));
    EXPECT_EQ(ModeOf(temp / "share"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(temp.path()), 0755u);
    EXPECT_TRUE(DataFolder::Create(folder));
}

TEST(DataFolderCreate, AFileInTheWayIsLoggedWithItsPath)
{
    TempFolder temp;
    std::ofstream(temp / "share") << "not a folder";
    for (const std::filesystem::path& folder : {temp / "share", temp / "share/ringburst"}) {
        // A fresh capture for each path, so the line logged for the first cannot satisfy the check
        // for the second.
        LogCapture log;
        EXPECT_FALSE(DataFolder::Create(folder)) << folder;
        EXPECT_TRUE(log.Contains((temp / "share").string())) << folder;
    }
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv, which may invalidate the pointer getenv returned.
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // An empty optional means the variable was not set, which differs from set to an empty
        // string.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied, so the name must outlive this object; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderPrefsFile, NamesPrefsDbInTheCreatedFolderOfThisProcessAndOpensThere)
{
    TempFolder temp;
    const ScopedVariable xdg("XDG_DATA_HOME", (temp / "data").string());
    const std::filesystem::path file = DataFolder::PrefsFile();
    EXPECT_EQ(file, temp / "data" / "ringburst" / "prefs.db");
    EXPECT_EQ(ModeOf(temp / "data" / "ringburst"), 0700u);
    EXPECT_EQ(DataFolder::PrefsFile(temp / "explicit"), temp / "explicit" / "prefs.db");

    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    PlayerPrefs::SetInt("LEVEL1", 8);
    // Lets go of the store so that the 8 read below has to come from the file.
    PlayerPrefs::Use(nullptr);
    ASSERT_TRUE(PlayerPrefs::OpenFile(DataFolder::PrefsFile()));
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL1"), 8);
    PlayerPrefs::Use(nullptr);
}

} // namespace
