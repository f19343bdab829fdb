#pragma once

#include "services/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brevane::testing {

/// An ad SDK driven by the test: it records what the ad service asks of it, holds a video while
/// `videoReady` (showing uses it up, as a real SDK plays a loaded video once), and delivers the
/// events the test fires, when the test fires them, never inside the call that caused them.
class FakeAdSdk final : public GameUtils::AdSdk {
public:
    /// The rewarded ad unit the tests' configurations name.
    static constexpr const char* UNIT = "test-rewarded";

    void SetReadyHandler(std::function<void(const GameUtils::AdSdkConfiguration&)> handler) override
    {
        readyHandler = std::move(handler);
    }
    void SetRewardedHandlers(RewardedHandlers h) override { handlers = std::move(h); }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void Initialize() override { ++initializations; }
    void SetHasUserConsent(bool consent) override { consents.push_back(consent); }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    void LoadRewardedAd(const std::string& /*adUnit*/) override { ++loads; }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& /*adUnit*/) const override { return videoReady; }
    void ShowRewardedAd(const std::string& /*adUnit*/) override
    {
        ++shows;
        showing = true;
        videoReady = false;
    }
    [[nodiscard]] bool IsShowingRewardedAd() const override { return showing; }

    /// Reports the SDK ready; the ad service then sets up rewarded videos.
    void Ready() { Ready(GameUtils::AdSdkConfiguration{}.consentDialogState); }
    void Ready(GameUtils::AdSdkConfiguration::ConsentDialogState state)
    {
        ASSERT_TRUE(readyHandler) << "the ad service registered no ready handler";
        readyHandler(GameUtils::AdSdkConfiguration{state});
    }
    /// Delivers one rewarded-video event for the test's unit.
    void Fire(std::function<void(const std::string&)> RewardedHandlers::*event)
    {
        ASSERT_TRUE(handlers.*event) << "the ad service registered no handler for this event";
        // A close or a failed display takes the overlay away.
        if (event == &RewardedHandlers::hidden || event == &RewardedHandlers::displayFailed) {
            showing = false;
        }
        (handlers.*event)(UNIT);
    }
    /// The shown video closes, after the reward when `watchedToEnd`.
    void Close(bool watchedToEnd)
    {
        showing = false;
        if (watchedToEnd) {
            Fire(&RewardedHandlers::rewardReceived);
        }
        Fire(&RewardedHandlers::hidden);
    }
    /// The shown video never made it to the screen.
    void FailDisplay()
    {
        showing = false;
        Fire(&RewardedHandlers::displayFailed);
    }

    std::function<void(const GameUtils::AdSdkConfiguration&)> readyHandler;
    RewardedHandlers handlers;
    std::string sdkKey;
    int initializations = 0;
    std::vector<bool> consents;
    std::optional<bool> ageRestricted;
    int loads = 0;
    int shows = 0;
    bool videoReady = false;
    bool showing = false;
};

} // namespace Brevane::testing
