#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

/// `ringburst --autoplay`: the bot plays a fresh game kept in memory (the player's save is never
/// touched). In a window it is a real-time demo; headless it prints one line per level won and,
/// when standard error is a terminal, a progress bar while a level runs.
struct AutoplayCommand {
    /// Levels to win before the run ends; 0 or less: until stopped.
    int levels = 0;
    bool headless = false;
    /// Frames back to back, as fast as the machine runs them (headless: 1/20 s frames).
    bool speedMax = false;
    /// The bot also watches rewarded videos, on a simulated network set up not to slow it.
    bool videos = false;
    std::optional<std::uint64_t> seed;
    int width = 466;
    int height = 1008;
    int fps = 60;
    /// Asked before every frame; answering true ends the run.
    std::function<bool()> shouldStop;

    /// Runs it; the level lines go to `out`. Returns the process's exit status.
    int Run(std::ostream& out) const;

    /// A level's line: level, balance, game time (h:mm:ss), blocks per second.
    static void PrintLevel(std::ostream& out, int level, std::uint64_t coins, double gameTime, double blocksPerSecond);
};
