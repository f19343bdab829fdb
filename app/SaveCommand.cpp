/*
 * Moves a save between a data folder's preference store and a backup file. Both commands resolve
 * the store's path first, then open the store, let SaveBackup do the transfer and turn its result
 * into one message line and an exit status.
 */
#include "SaveCommand.h"

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "progress/SaveBackup.h"

#include <optional>
#include <ostream>

namespace {

// The data folder's preference store, or empty (with the reason on `err`).
std::optional<std::filesystem::path> SaveFile(const std::filesystem::path& dataDir, std::ostream& err)
{
    std::filesystem::path file = engine::DataFolder::PrefsFile(dataDir);
    if (file.empty()) {
        err << "ringburst: no data folder for the save\n";
        return std::nullopt;
    }
    return file;
}

// Success is written to `out` and gives 0; failure is written to `err` and gives 1, so a caller
// can tell them apart by stream or by status.
int Report(const Brevane::SaveBackup::Result& result, std::ostream& out, std::ostream& err)
{
    (result.ok ? out : err) << "ringburst: " << result.message << "\n";
    return result.ok ? 0 : 1;
}

} // namespace

int RunExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err)
{
    const std::optional<std::filesystem::path> save = SaveFile(dataDir, err);
    if (!save) {
        return 1;
    }
    // An export takes the store as const, while the import below needs a mutable one.
    const engine::SqlitePrefsStore store(*save);
    return Report(Brevane::SaveBackup::ExportToFile(store, file), out, err);
}

int RunImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err)
{
    const std::optional<std::filesystem::path> save = SaveFile(dataDir, err);
    if (!save) {
        return 1;
    }
    engine::SqlitePrefsStore store(*save);
    return Report(Brevane::SaveBackup::ImportFromFile(store, file), out, err);
}
