#pragma once

#include "AutoplayBot.h"

#include <cstdint>
#include <optional>

class GameApp;

/// One bot playing one running app: steps frames, lets the bot act after each one, and notes
/// when a level ends.
class AutoplaySession {
public:
    /// A level just won and banked.
    struct LevelEnd {
        /// The level that was won.
        int level = 0;
        /// The balance right after banking.
        std::uint64_t coins = 0;
        /// Game time at the end, seconds.
        double gameTime = 0;
        /// Blocks of the level over its time in play, per second of game time.
        double blocksPerSecond = 0;
    };

    /// `app` must be started and outlive the session; `videos`: the bot watches rewarded videos.
    AutoplaySession(GameApp& app, ShopBot shop, bool videos = false);

    /// Runs one frame of `seconds` and the bot after it. Answers the level that ended in it, if any.
    std::optional<LevelEnd> Step(float seconds);
    /// After a frame run elsewhere (a window's loop): the bot acts and the level end is noted.
    std::optional<LevelEnd> AfterFrame();

    /// Share of the current level's blocks broken, 0 to 1; 0 outside play.
    [[nodiscard]] float LevelProgress() const;
    [[nodiscard]] const AutoplayBot& bot() const { return _bot; }

private:
    GameApp& _app;
    AutoplayBot _bot;
    int _level = 0;
    bool _playing = false;
    double _playStart = 0;
    double _playEnd = 0;
    int _blocks = 0;
};
