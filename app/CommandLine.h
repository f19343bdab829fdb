#pragma once

#include "SimulateCommand.h"

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asked for: the options of every mode, with their defaults.
struct CommandLine {
    struct WindowSize {
        int width = 466;
        int height = 1008;
    };

    bool headless = false;
    bool automation = false;
    /// Frames to run before quitting; -1: until the window closes (headless: 600).
    int frames = -1;
    std::string dataDir;
    std::string configPath;
    WindowSize window;
    std::optional<std::uint64_t> seed;
    int fps = 60;
    std::string screenshot;
    bool verbose = false;
    std::string locale;
    std::string renderer = "auto";
    bool frameStats = false;
    bool catalogue = false;
    int shape = 1;
    bool autoplay = false;
    int levels = 0;
    std::string speed = "real";
    bool videos = false;
    std::string exportSave;
    std::string importSave;
    /// Set when the `simulate` subcommand was given.
    std::optional<SimulateCommand> simulate;

    /// A usage error: the conventional status of a command line the program cannot run.
    static constexpr int USAGE_ERROR = 2;

    /// Reads `argv` into `parsed`. Returns the process's exit status when the run ends here
    /// (`--help` and `--version` printed: 0, or 1 when standard output cannot be written; a usage
    /// error explained on standard error: USAGE_ERROR), none when a mode is to run.
    [[nodiscard]] static std::optional<int> Parse(int argc, const char* const* argv, CommandLine& parsed);

    /// `WIDTHxHEIGHT` (64 to 8192 each); none for anything else.
    [[nodiscard]] static std::optional<WindowSize> ParseWindow(const std::string& text);
};
