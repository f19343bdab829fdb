#pragma once

#include <filesystem>
#include <iosfwd>

/// `--export-save FILE`: writes the save of the data folder (`dataDir`, empty: the player's) to a
/// backup file, without starting the game. Returns 0, or 1 (with the reason on `err`).
int RunExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err);
/// `--import-save FILE`: replaces the save of the data folder by a backup file in one
/// transaction, without starting the game; a damaged, foreign or newer file changes nothing.
/// Returns 0, or 1 (with the reason on `err`).
int RunImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
                  std::ostream& err);
