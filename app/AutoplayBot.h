#pragma once

#include "ShopBot.h"
#include "VideoBot.h"
#include "engine/Vector2.h"

#include <optional>
#include <vector>

namespace engine {
class Engine;
}
namespace Brevane {
class Game;
}

/// Plays the real game as a player would: taps the field's reachable blocks and diamonds, buys
/// upgrades between levels, takes prestige resets and starts the next level, and declines the
/// consent dialog that covers the field on a fresh game; with videos it also
/// watches the rewarded videos `VideoBot` takes, and waits while one plays.
///
/// The bot only pushes input and calls what the menu's buttons call; the caller runs the frames
/// and calls `AfterFrame` after each one (the touches it queues reach the next frame).
class AutoplayBot {
public:
    /// Taps per second of game time.
    static constexpr float TAPS_PER_SECOND = 5;

    AutoplayBot(engine::Engine& engine, ShopBot shop, bool videos = false);

    /// Looks at the game after a frame and acts: taps during play, shopping and the next level's
    /// start while waiting.
    void AfterFrame(Brevane::Game& game);

    /// Prestige resets taken so far.
    [[nodiscard]] int resetsTaken() const { return _resetsTaken; }
    /// Upgrade levels bought so far.
    [[nodiscard]] int levelsBought() const { return _levelsBought; }
    /// The video watcher, or null when the bot watches none.
    [[nodiscard]] const VideoBot* videos() const { return _videos ? &*_videos : nullptr; }
    /// Whether the last `AfterFrame` took a prestige reset.
    [[nodiscard]] bool tookReset() const { return _tookReset; }

    /// The pixel that the tap code maps back to the field point `point`, for a screen of
    /// `width` x `height` pixels, the camera at z `cameraZ` (negative) and the camera rig at y `rigY`.
    [[nodiscard]] static engine::Vector2 FieldToScreen(engine::Vector2 point, int width, int height, float cameraZ,
                                                       float rigY);

private:
    struct PendingTouch {
        int finger;
        engine::Vector2 position;
        bool began;
    };
    void Tap(Brevane::Game& game);
    /// Declines the consent dialog when it is shown (it covers the field); true when it was.
    bool AnswerConsent();
    void BetweenLevels(Brevane::Game& game);
    [[nodiscard]] std::optional<engine::Vector2> Target(const Brevane::Game& game) const;

    engine::Engine& _engine;
    ShopBot _shop;
    std::optional<VideoBot> _videos;
    std::vector<PendingTouch> _touches;
    int _nextFinger = 1;
    double _nextTapTime = 0;
    int _resetsTaken = 0;
    int _levelsBought = 0;
    bool _tookReset = false;
    bool _shopped = false;
};
