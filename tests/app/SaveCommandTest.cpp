// --import-save on a save file it cannot write: the command ends at once, so nothing would write
// the backup later; it says so and leaves the save as it was.
#include "SaveCommand.h"

#include "engine/prefs/FilePermissionsEnforced.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "progress/SaveBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the import command in this process against a save whose folder is locked. A save with level
// 5 and a backup with level 40 make the two outcomes easy to tell apart. The refused import must
// return 1, explain itself on the error stream only and leave 5 in place; the same call succeeds
// once the folder is unlocked.
TEST(ImportSaveCommand, ASaveFileThatCannotBeWrittenIsReportedUnchangedWithExitCode1)
{
    const fs::path dir = fs::temp_directory_path() / ("ringburst-import-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    {
        engine::SqlitePrefsStore save(dir / "save" / "prefs.db");
        save.Set("LEVEL1", 5);
        save.Save();
    }
    engine::MemoryPrefsStore backup;
    backup.Set("LEVEL1", 40);
    std::ofstream(dir / "backup.json") << Brevane::SaveBackup::Export(backup);
    // Only the save's folder is locked; the backup lies outside it and stays readable, so the
    // refusal can only concern the save.
    fs::permissions(dir / "save", fs::perms::owner_read | fs::perms::owner_exec);
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
        const FilePermissionsEnforced enforced;
        status = RunImportSave(dir / "save", dir / "backup.json", out, err);
    }
    // Unlocked before the checks, as the second import and the final cleanup need to write here.
    fs::permissions(dir / "save", fs::perms::owner_all);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_NE(err.str().find("cannot be written; the save is unchanged"), std::string::npos) << err.str();
    {
        const engine::SqlitePrefsStore save(dir / "save" / "prefs.db");
        ASSERT_NE(save.Get("LEVEL1"), nullptr);
        EXPECT_EQ(std::get<int>(*save.Get("LEVEL1")), 5);
    }
    std::ostringstream again;
    EXPECT_EQ(RunImportSave(dir / "save", dir / "backup.json", again, err), 0) << "once it can be written";
    // The backup was made from a store with one key, hence 1.
    EXPECT_NE(again.str().find("imported 1 saved values"), std::string::npos) << again.str();
    fs::remove_all(dir);
}

} // namespace
