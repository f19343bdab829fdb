#pragma once

#include "engine/Component.h"
#include "services/ads/AdSdk.h"
#include "services/ads/SimulatedAdOutcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Brevane::GameUtils {

/// The ad network of desktop builds: an `AdSdk` that serves rewarded "videos" of its own.
///
/// It becomes ready `AdSimReadyDelay` seconds after `Initialize`, answers a load after
/// `AdSimLoadDelay` seconds with a video or, beyond the fill rate, a failure, and plays a video
/// as a full-screen overlay with a countdown of `AdSimCountdown` seconds and a close button shown
/// from the start. The reward comes when the countdown ends; closing before that earns nothing.
/// How a video ends follows `AdSimOutcome` (settings of the hub's configuration, read at
/// `Initialize`) unless `SetNextBehaviour` scripted it.
///
/// Everything counts real time, since the game may have stopped game time for the video; the
/// network pauses nothing itself. Every event reaches its handler in a later frame, on the main
/// thread, never inside the call that caused it.
class SimulatedAdNetwork : public engine::Component, public AdSdk {
public:
    /// What tests and the automation driver make the network do next.
    struct Behaviour {
        /// A video is ready now, and loads fill until the next script; false withdraws the video
        /// and makes loads fail until then.
        bool ready = true;
        /// How the next video shown ends; later ones follow the configuration again.
        SimulatedAdOutcome outcome = SimulatedAdOutcome::Finish;
    };

    // The overlay, set by the scene: shown while a video plays.
    engine::GameObject* overlay = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::Button* buttonClose = nullptr;
    /// The video itself: pressing it counts as a click on the ad.
    engine::Button* buttonVideo = nullptr;

    void SetNextBehaviour(Behaviour behaviour);

    void SetReadyHandler(std::function<void(const AdSdkConfiguration&)> handler) override;
    void SetRewardedHandlers(RewardedHandlers handlers) override;
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    [[nodiscard]] bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit) override;

    /// Ends the video on show as the player's close would.
    void Close();

    /// The SDK reported ready.
    [[nodiscard]] bool isReady() const { return _ready; }
    /// A video is on screen.
    [[nodiscard]] bool isShowing() const { return _showing.has_value(); }
    [[nodiscard]] bool IsShowingRewardedAd() const override { return isShowing(); }
    /// Seconds of real time left on the countdown of the video on show; 0 otherwise.
    [[nodiscard]] float remaining() const;
    /// The consent the game passed last; none before it passed any.
    [[nodiscard]] std::optional<bool> userConsent() const { return _userConsent; }

    void Awake() override;
    void Update() override;

private:
    struct Settings {
        float readyDelay = 1;
        AdSdkConfiguration configuration;
        float loadDelay = 2;
        float fillRate = 1;
        SimulatedAdOutcome outcome = SimulatedAdOutcome::Player;
        float countdown = 5;
    };
    struct Show {
        std::string adUnit;
        SimulatedAdOutcome outcome = SimulatedAdOutcome::Player;
        double startedAt = 0;
        bool rewarded = false;
    };

    /// Runs `event` in a later frame, on the main thread.
    void Post(std::function<void()> event);
    /// Posts the rewarded handler `handler` for `adUnit`, if set.
    void PostRewarded(std::function<void(const std::string&)> RewardedHandlers::*handler, const std::string& adUnit);
    void FinishLoad(std::uint64_t load, const std::string& adUnit);
    void EndCountdown();
    void RefreshCountdown() const;

    Settings _settings;
    std::function<void(const AdSdkConfiguration&)> _readyHandler;
    RewardedHandlers _handlers;
    bool _initializing = false;
    bool _ready = false;
    std::optional<bool> _userConsent;
    /// The scripted readiness, until the next script; none: the fill rate decides.
    std::optional<bool> _scriptedReady;
    std::optional<SimulatedAdOutcome> _scriptedOutcome;
    /// Ad unit of the loaded video, if one is held.
    std::optional<std::string> _held;
    /// Ad unit of the latest load request.
    std::string _adUnit;
    /// Draws the fills; a source of its own, so ads never change the game's random sequence.
    std::mt19937 _fillRandom{0x5eed};
    /// Grows with each load started or cancelled; a load answers only if still the latest.
    std::uint64_t _load = 0;
    bool _loading = false;
    std::optional<Show> _showing;
};

} // namespace Brevane::GameUtils
