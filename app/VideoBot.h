#pragma once

#include <cstdint>

namespace engine {
class Scene;
}
namespace Brevane {
class Game;
}
class ShopBot;

/// The rewarded videos a player keen on them would watch, on the simulated ad network:
/// - in play, the coin timer and the booster whenever their start buttons are shown and
///   interactable and their boost is not running;
/// - between levels, the level-end bonus offer, then, once per break, the video button of the row
///   the shop rule wants but cannot afford.
/// It only clicks the game's own buttons. While a video is in flight (from the click until the
/// network has been idle for a few frames, so that its reward has been paid) the caller does
/// nothing else.
class VideoBot {
public:
    /// Settings of the simulated network that keep videos from slowing a run: ready and loaded at
    /// once, a countdown of 0.5 s of real time that ends in the reward, no consent dialog. A JSON
    /// merge patch for `GameApp::Options::configPatch`.
    static constexpr const char* FAST_NETWORK = R"({"AdSimReadyDelay": 0, "AdSimLoadDelay": 0,
        "AdSimFillRate": 1, "AdSimCountdown": 0.5, "AdSimOutcome": "finish",
        "AdSimConsentDialog": "does_not_apply"})";
    /// Idle frames of the network after which a video's events have all arrived.
    static constexpr int SETTLE_FRAMES = 3;
    /// Real seconds the bot stays in the menu, on arrival and after each video, before it takes
    /// an offer, so that the next video has loaded and the menu's periodic refreshes have shown it.
    static constexpr double MENU_SETTLE = 0.5;

    /// Whether a video is in flight; call once after every frame.
    bool Busy(const engine::Scene& scene);
    /// In play: starts a boost if one is offered. Answers whether a video was asked for. The next
    /// break may use a row's video again.
    bool DuringPlay(const engine::Scene& scene);
    /// Between levels, after the shop: takes an offer. Answers whether a video was asked for;
    /// false means the bot is done with videos for this break.
    bool BetweenLevels(const engine::Scene& scene, const ShopBot& shop);
    /// Videos asked for so far, by what they were for.
    struct Counts {
        int timer = 0;
        int booster = 0;
        int levelBonus = 0;
        int shopRow = 0;
    };
    [[nodiscard]] const Counts& asked() const { return _asked; }

private:
    /// Notes a video asked for; `count` is its kind's counter.
    void Asked(int& count);

    bool _inFlight = false;
    int _idleFrames = 0;
    bool _rowVideoTaken = false;
    bool _inMenu = false;
    double _menuSince = 0;
    Counts _asked;
};
