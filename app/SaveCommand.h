#pragma once

#include <filesystem>
#include <iosfwd>

/// `--export-save FILE`: writes the save of the data folder (`dataDir`, empty: the player's) to a
/// backup file, without starting the game; a folder with no save, or anything but a regular file
/// at FILE, is refused. Returns 0, or 1 (with the reason on `err`) when FILE is as it was.
int RunExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err);
/// `--import-save FILE`: replaces the save of the data folder by a backup file in one
/// transaction, without starting the game. A damaged, foreign or newer file, a save a running game
/// holds, or a save file that cannot be written changes nothing. Returns 0 when the save on disk
/// is the backup's, or 1 (with the reason on `err`) when it is as it was.
int RunImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err);
