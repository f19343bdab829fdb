#pragma once

#include "services/hub/BaseManager.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace Brevane::GameUtils {

class AdSdk;
struct AdSdkConfiguration;

/// The gateway to the ad SDK: starts it, runs the consent flow, and offers rewarded videos with
/// a continuation that learns whether the player watched to the reward.
///
/// Every `ShowRewarded` call completes exactly once: at once with false when no video is ready,
/// otherwise when the video closes (true only when the reward was granted), when it fails to
/// display (false), when a newer show replaces it (false), or, should the SDK report no close,
/// `CLOSE_GRACE` seconds of real time after the video's overlay left the screen or after
/// `SHOW_TIMEOUT` seconds of real time, whichever comes first (true when the reward event had
/// arrived by then). Game time may be stopped meanwhile, so
/// everything here that waits on the video counts real time. The services music pauses while a
/// video is on show.
class AdsManager : public BaseManager {
public:
    /// Seconds of real time a shown video may stay without any event before it counts as failed.
    static constexpr float SHOW_TIMEOUT = 180;
    /// Seconds of real time the SDK has to report the close once the video's overlay is gone.
    static constexpr float CLOSE_GRACE = 5;
    /// Seconds of game time between a failed load and the next attempt.
    static constexpr float LOAD_RETRY = 2.0f;

    /// The SDK; set by the scene before the manager is created.
    AdSdk* sdk = nullptr;
    /// The loader spinner; turned at −270 degrees per second of game time, so it stands still
    /// while game time is stopped.
    engine::Image* iLoader = nullptr;

    /// Rewarded videos are set up and the SDK holds one ready.
    [[nodiscard]] bool IsRewardBasedVideo() const;
    /// Shows a rewarded video, the services music paused meanwhile; see the class comment for how
    /// `callback` completes. Answers whether a video is being shown.
    bool ShowRewarded(std::function<void(bool)> callback);
    /// The consent dialog when one applies to this user, otherwise the privacy page. Once the
    /// dialog closes, the SDK gets the stored consent and a video is loaded.
    void DisplayGDPR();
    void LoadRewardedAd();
    /// Passes the stored ads consent to the SDK; the user is not age-restricted.
    void InitConsent();
    [[nodiscard]] std::string GetRewardedKey() const;

    /// A video is being shown and its continuation is pending.
    [[nodiscard]] bool showing() const { return static_cast<bool>(_aRewarded); }

    void Awake() override;
    void Update() override;

private:
    void OnSdkReady(const AdSdkConfiguration& configuration);
    void SetUpRewarded();
    /// The video on show is over: the services music plays again and the pending continuation
    /// runs once with `finished`.
    void EndShow(bool finished);
    /// Runs the pending continuation, if any, once with `finished`.
    void Complete(bool finished);

    std::function<void(bool)> _aRewarded;
    bool _finishRewarded = false;
    bool _isEnableRewarded = false;
    bool _hasDataPrivacy = false;
    /// Grows with every video shown; a timeout only completes the show it was set for.
    unsigned _showId = 0;
    /// Real time at which the pending video's overlay was first seen gone.
    std::optional<double> _overlayGoneAt;
};

} // namespace Brevane::GameUtils
