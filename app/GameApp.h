#pragma once

#include "engine/Engine.h"
#include "engine/Platform.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Brevane {
class Game;
}

namespace engine {
class DataFolderLock;
}

/// One run of the game on a front end's platform: opens the player's save, registers the
/// resources, builds the main scene, and tears it down as the app would at quit.
class GameApp {
public:
    struct Options {
        /// Folder of the save; empty: the player's data folder. The browser build keeps the save in
        /// the browser's storage instead.
        std::filesystem::path dataDir;
        /// Keep the preference store in memory only (tools that must never touch a save).
        bool memoryStore = false;
        /// Seed of the engine's random source; none: seeded from the clock.
        std::optional<std::uint64_t> seed;
        /// Configuration file in place of the shipped one.
        std::filesystem::path configPath;
        /// A JSON object merged over the configuration (RFC 7386 merge patch): its keys replace the
        /// file's. Empty: the file as it is.
        std::string configPatch;
        /// A person plays (not a bot): the session reports are posted when the player consents.
        bool playerSessions = true;
    };

    GameApp(engine::Platform& platform, Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Starts a run: engine, save, scene. False, with nothing started and an error logged, when
    /// another game holds the save's data folder (one writer per save).
    bool Start();
    /// Ends the run as the app would at quit: quit hooks, save committed, scene destroyed.
    void Stop();
    /// A new app run on the same save.
    void Restart();

    [[nodiscard]] bool running() const { return _engine != nullptr; }
    [[nodiscard]] engine::Engine& engine() { return *_engine; }
    [[nodiscard]] engine::Platform& platform() { return _platform; }
    /// The game controller of the running scene, or null.
    [[nodiscard]] Brevane::Game* game() const;

    /// Where the shipped content lives: $RINGBURST_ASSETS, else found from this binary's folder
    /// (AssetsFolderFor); empty, and an error logged, when there is none.
    [[nodiscard]] static std::filesystem::path AssetsFolder();
    /// The shipped content for a binary in `binaryFolder`: `../share/ringburst` beside it (installed),
    /// else the `assets/` folder of the nearest folder above it that has one (a development build
    /// inside its source tree); empty when neither holds the configuration.
    [[nodiscard]] static std::filesystem::path AssetsFolderFor(const std::filesystem::path& binaryFolder);

    /// A configuration is kilobytes: a larger file is refused without being read to its end.
    static constexpr std::size_t MAX_CONFIG_BYTES = 1 << 20;
    /// The text of a configuration file of at most `MAX_CONFIG_BYTES`; none when it cannot be
    /// read or is larger, with `error` saying why.
    [[nodiscard]] static std::optional<std::string> ReadConfig(const std::filesystem::path& file, std::string& error);

    /// The P key: pauses the level being played, or resumes it.
    void TogglePause();

    /// The file the settings' backup buttons write and read: beside the save.
    static constexpr const char* BACKUP_FILE = "ringburst-backup.json";

private:
    void RegisterConfiguration();
    /// Gives the settings' backup buttons their file, for a save kept in a data folder.
    void WireBackups();
    /// Takes the one-writer lock of the save's folder, or keeps it; false when another process
    /// holds it.
    bool LockSave(const std::filesystem::path& folder);

    engine::Platform& _platform;
    Options _options;
    // Declared before the engine, so that it is released after the run has ended.
    std::unique_ptr<engine::DataFolderLock> _lock;
    std::unique_ptr<engine::Engine> _engine;
};
