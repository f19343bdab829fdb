#include "SaveCommand.h"

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "progress/SaveBackup.h"

#include <ostream>
#include <system_error>

namespace {

using Outcome = Brevane::SaveBackup::Result::Outcome;

// The data folder of the save; empty (with the reason on `err`) when none can be named.
std::filesystem::path Folder(const std::filesystem::path& dataDir, std::ostream& err)
{
    std::filesystem::path folder = engine::DataFolder::Resolve(dataDir, engine::DataFolder::Environment::OfProcess());
    if (folder.empty()) {
        err << "ringburst: no data folder for the save\n";
    }
    return folder;
}

// 0 when it was done; 1, with the reason, when the save (or the backup file) is as it was.
int Report(const Brevane::SaveBackup::Result& result, std::ostream& out, std::ostream& err)
{
    (result.outcome == Outcome::Done ? out : err) << "ringburst: " << result.message << "\n";
    return result.outcome == Outcome::Done ? 0 : 1;
}

} // namespace

int RunExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err)
{
    const std::filesystem::path folder = Folder(dataDir, err);
    if (folder.empty()) {
        return 1;
    }
    // A mistyped folder holds no save: its backup would be empty, and importing it would wipe one.
    const std::filesystem::path save = folder / engine::DataFolder::PREFS_FILE;
    std::error_code error;
    if (!std::filesystem::exists(save, error)) {
        err << "ringburst: there is no save in " << folder.string() << "; nothing exported\n";
        return 1;
    }
    const engine::SqlitePrefsStore store(save);
    if (store.entries().empty()) {
        err << "ringburst: the save in " << folder.string() << " holds nothing; nothing exported\n";
        return 1;
    }
    return Report(Brevane::SaveBackup::ExportToFile(store, file), out, err);
}

int RunImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err)
{
    const std::filesystem::path save = engine::DataFolder::PrefsFile(dataDir);
    if (save.empty()) {
        err << "ringburst: no data folder for the save\n";
        return 1;
    }
    // A running game would write over part of the imported save with its own.
    const engine::DataFolderLock lock(save.parent_path());
    if (lock.state() == engine::DataFolderLock::State::InUse) {
        err << "ringburst: not imported: the save in " << save.parent_path().string()
            << " is in use by a running game; close it and import again\n";
        return 1;
    }
    engine::SqlitePrefsStore store(save);
    Brevane::SaveBackup::Result result = Brevane::SaveBackup::ImportFromFile(store, file);
    if (result.outcome == Outcome::Unsaved) {
        // This command ends here: nothing would write the entries later, and the file still holds
        // the save as it was.
        result.message = "not imported: the save file " + save.string() + " cannot be written; the save is unchanged";
    }
    return Report(result, out, err);
}
