#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace Brevane {

/// The player's statistics, counted as the game runs and kept in the saved progress store under
/// keys of their own ("STAT_..." plus the store's key suffix). Static members only; nothing is
/// cached.
///
/// Lifetime figures (every counter and the play time) survive every reset. The fastest level
/// belongs to the current arena size and block shape: either reset clears it. The lifetime coins
/// and the coins since the last shape change are the progress store's own totals.
class Statistics {
public:
    Statistics() = delete;

    /// The counted events.
    enum class Counter {
        LevelsWon,
        BlocksBroken,
        DiamondsCollected,
        Taps,
        BallsLaunched,
        VideosWatched,
        ArenaResets,
        ShapeResets
    };
    static constexpr std::size_t COUNTER_COUNT = 8;
    /// The store key of each counter, in the order of `Counter`, without the key suffix.
    static constexpr std::array<const char*, COUNTER_COUNT> COUNTER_KEYS{
        "STAT_LEVELS", "STAT_BLOCKS", "STAT_DIAMONDS",     "STAT_TAPS",
        "STAT_BALLS",  "STAT_VIDEOS", "STAT_ARENA_RESETS", "STAT_SHAPE_RESETS"};
    static constexpr const char* KEY_PLAY_TIME = "STAT_PLAYTIME_MS";
    static constexpr const char* KEY_FASTEST = "STAT_FASTEST_MS";

    /// Adds `n` to a counter; the count stops at the top of 64 bits.
    static void Add(Counter counter, std::uint64_t n = 1);
    [[nodiscard]] static std::uint64_t Get(Counter counter);

    /// Adds game time spent playing, in milliseconds.
    static void AddPlayTime(std::uint64_t milliseconds);
    /// Game time spent playing levels, in milliseconds.
    [[nodiscard]] static std::uint64_t GetPlayTime();

    /// Counts a level won in `milliseconds` of game time and keeps it when it is the fastest at
    /// the current arena size.
    static void LevelWon(std::uint64_t milliseconds);
    /// The fastest level won since the arena size last changed, in milliseconds; none yet: empty.
    [[nodiscard]] static std::optional<std::uint64_t> GetFastestLevel();
    /// The arena size changed (an arena or a shape reset): the fastest level no longer applies.
    static void ForgetFastestLevel();
};

} // namespace Brevane
