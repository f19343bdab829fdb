#pragma once

#include <functional>
#include <string>

namespace Brevane::GameUtils {

/// What the ad SDK reports when it is ready: whether a consent dialog applies to this user.
struct AdSdkConfiguration {
    enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

/// The ad-mediation SDK as the services layer sees it: rewarded videos and the user's consent.
/// Implementations deliver every event on the engine's main thread, never inside the call that
/// caused it.
class AdSdk {
public:
    /// Handlers of the rewarded-video events; each receives the ad-unit id.
    struct RewardedHandlers {
        std::function<void(const std::string&)> loaded;
        std::function<void(const std::string&)> loadFailed;
        std::function<void(const std::string&)> displayed;
        std::function<void(const std::string&)> displayFailed;
        std::function<void(const std::string&)> clicked;
        std::function<void(const std::string&)> rewardReceived;
        /// The video was closed.
        std::function<void(const std::string&)> hidden;
    };

    virtual ~AdSdk() = default;

    virtual void SetReadyHandler(std::function<void(const AdSdkConfiguration&)> handler) = 0;
    virtual void SetRewardedHandlers(RewardedHandlers handlers) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts the SDK; the ready handler runs once it is ready.
    virtual void Initialize() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    [[nodiscard]] virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;
    /// Whether a rewarded video's overlay is on screen.
    [[nodiscard]] virtual bool IsShowingRewardedAd() const = 0;
};

} // namespace Brevane::GameUtils
