#pragma once

#include "services/AdSdk.h"

#include <string>

namespace Brevane::testing {

/// An ad SDK that the test drives: it is ready when told, holds a video while `videoReady`, and
/// ends the video being shown when told, watched to the reward or closed early.
class FakeAdSdk final : public GameUtils::AdSdk {
public:
    bool videoReady = false;
    int shows = 0;

    void SetReadyHandler(std::function<void(const GameUtils::AdSdkConfiguration&)> handler) override
    {
        _ready = std::move(handler);
    }
    void SetRewardedHandlers(RewardedHandlers handlers) override { _handlers = std::move(handlers); }
    void SetSdkKey(const std::string& /*key*/) override {}
    void Initialize() override {}
    void SetHasUserConsent(bool /*consent*/) override {}
    void SetIsAgeRestrictedUser(bool /*restricted*/) override {}
    void LoadRewardedAd(const std::string& /*adUnit*/) override {}
    [[nodiscard]] bool IsRewardedAdReady(const std::string& /*adUnit*/) const override { return videoReady; }
    void ShowRewardedAd(const std::string& adUnit) override
    {
        ++shows;
        _shown = adUnit;
        _showing = true;
    }
    [[nodiscard]] bool IsShowingRewardedAd() const override { return _showing; }

    /// Reports the SDK ready; the ad service then sets up rewarded videos.
    void Ready()
    {
        if (_ready) {
            _ready(GameUtils::AdSdkConfiguration{});
        }
    }
    /// Ends the video being shown.
    void EndVideo(bool watched)
    {
        _showing = false;
        if (watched && _handlers.rewardReceived) {
            _handlers.rewardReceived(_shown);
        }
        if (_handlers.hidden) {
            _handlers.hidden(_shown);
        }
    }

private:
    std::function<void(const GameUtils::AdSdkConfiguration&)> _ready;
    RewardedHandlers _handlers;
    std::string _shown;
    bool _showing = false;
};

} // namespace Brevane::testing
