#pragma once

#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// The key-value preference store: ints, floats and texts under text keys.
///
/// Reads are served from memory. Writes reach the backing store in one transaction at the end of
/// the frame (and at `Save`), so a crash loses at most the last frame and never corrupts.
/// Reading a key as the wrong type gives the default.
class PlayerPrefs {
public:
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Commits pending writes now and makes them survive a power loss too (slower than a frame's
    /// commit); the engine calls it on app pause and quit.
    static void Save();

    /// Commits the frame's writes; the engine calls it at the end of every frame.
    static void CommitFrame();
    /// Whether changes are held in memory that the save could not take (see
    /// `PrefsStore::hasUnsavedChanges`).
    [[nodiscard]] static bool HasUnsavedChanges();
    /// Replaces the backing store (an in-memory one is installed at start).
    static void Use(std::unique_ptr<PrefsStore> store);
    /// Replaces the backing store with an SQLite database at `file`, created if missing (see
    /// `SqlitePrefsStore`; `DataFolder::PrefsFile` names the player's). Returns whether writes
    /// reach the file; when not, the cause is logged and play goes on from memory. An empty `file`
    /// (no data folder) keeps the current store and returns false.
    static bool OpenFile(const std::filesystem::path& file);
    [[nodiscard]] static PrefsStore& store();
};

} // namespace engine
