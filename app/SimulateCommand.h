#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

/// `ringburst simulate`: the bot plays the real game headless, in game time and as fast as the
/// machine allows, on a save kept in memory. Writes DIR/run.csv (a row per level end and per game
/// minute) and DIR/report.png, and prints the time to each arena level, to the first shape change,
/// and the speed-up over real time. The same seed gives the same CSV.
struct SimulateCommand {
    /// Game time to play, hours.
    double hours = 1;
    /// "greedy" or "tap-only" (see ShopBot), or "videos": greedy and every rewarded video that
    /// `VideoBot` takes, on a simulated network set up not to slow the run.
    std::string strategy = "greedy";
    std::uint64_t seed = 1;
    std::filesystem::path out;

    /// The longest run asked for: over a year of game time, some hours of the machine's at the
    /// simulator's usual speed (two thousand times real time, less on the largest fields).
    static constexpr double MAX_HOURS = 10'000;
    /// Game seconds per frame.
    static constexpr float FRAME = 1.0f / 20.0f;

    /// Runs it; the summary goes to `summary`. Returns the process's exit status.
    int Run(std::ostream& summary) const;
};
