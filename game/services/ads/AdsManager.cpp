/*
 * Runs rewarded videos from SDK start to the caller's answer. `Awake` starts the SDK, its ready
 * event settles consent and installs the video handlers, and from then on `ShowRewarded` can put a
 * loaded video on screen. One continuation at a time waits in `_aRewarded`, while
 * `_finishRewarded` records whether the reward arrived. A show ends by its close event, a display
 * failure, the timeout or the silence check in `Update`; all four go through `EndShow`, and
 * `Complete` empties the slot so that a second ending finds nothing to answer.
 */
#include "services/ads/AdsManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "services/ads/AdSdk.h"
#include "services/ads/GdprManager.h"
#include "services/ads/MmpManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/hub/BVManager.h"
#include "services/sound/SoundManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

namespace Brevane::GameUtils {

void AdsManager::Awake()
{
    BaseManager::Awake();
    if (sdk == nullptr) {
        BVConfig::LogWarning("[Ads] no ad SDK in this build");
        return;
    }
    if (!GetRewardedKey().empty()) {
        // The handler and the key are in place before `Initialize`, since consent and video set-up
        // hang on the ready event.
        sdk->SetReadyHandler([this](const AdSdkConfiguration& c) { OnSdkReady(c); });
        sdk->SetSdkKey(config().SDK_KEY);
        sdk->Initialize();
        return;
    }
    if (config().AdsForceInit) {
        sdk->SetSdkKey(config().SDK_KEY);
        sdk->Initialize();
    }
    BVConfig::LogWarning("[Ads] not init");
}

std::string AdsManager::GetRewardedKey() const { return config().AndroidRewarded; }

void AdsManager::OnSdkReady(const AdSdkConfiguration& configuration)
{
    if (bvManager() != nullptr && bvManager()->mmpManager() != nullptr) {
        bvManager()->mmpManager()->Init();
    }
    if (configuration.consentDialogState == AdSdkConfiguration::ConsentDialogState::Applies) {
        _hasDataPrivacy = true;
        const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
        if (data != nullptr && !data->GetGdprValidate()) {
            // The first video loads while the player answers; the SDK learns the answer after.
            SetUpRewarded();
            DisplayGDPR();
            return;
        }
    }
    // Consent goes in before `SetUpRewarded`, whose first load then starts with the SDK already
    // knowing the choice.
    InitConsent();
    SetUpRewarded();
}

void AdsManager::SetUpRewarded()
{
    if (GetRewardedKey().empty() || sdk == nullptr) {
        return;
    }
    // Until this is set, `IsRewardBasedVideo` answers false and `ShowRewarded` refuses.
    _isEnableRewarded = true;
    AdSdk::RewardedHandlers h;
    h.loaded = [](const std::string&) {};
    // Only notes the reward; the caller is answered when the video ends.
    h.rewardReceived = [this](const std::string&) { _finishRewarded = true; };
    h.displayed = [this](const std::string&) {
        if (bvManager() == nullptr) {
            return;
        }
        if (AnalyticsManager* analytics = bvManager()->analyticsManager()) {
            analytics->AddEvent("rewarded_show");
        }
        if (const BVDataManager* data = bvManager()->dataManager()) {
            data->IncrementRewardedsNb();
        }
    };
    h.clicked = [this](const std::string&) {
        if (bvManager() != nullptr && bvManager()->analyticsManager() != nullptr) {
            bvManager()->analyticsManager()->AddEvent("rewarded_click");
        }
    };
    h.hidden = [this](const std::string&) {
        // The next video is requested before the caller is answered, here and in the other
        // endings, because the continuation may run any code, including another `ShowRewarded`.
        LoadRewardedAd();
        EndShow(_finishRewarded);
    };
    // Each failure schedules one more attempt after `LOAD_RETRY`, with no limit on their number.
    h.loadFailed = [this](const std::string&) { Invoke(&AdsManager::LoadRewardedAd, LOAD_RETRY); };
    h.displayFailed = [this](const std::string&) {
        LoadRewardedAd();
        // A video that never showed still answers its caller, who may have stopped game time.
        EndShow(false);
    };
    sdk->SetRewardedHandlers(std::move(h));
    LoadRewardedAd();
}

bool AdsManager::IsRewardBasedVideo() const
{
    return _isEnableRewarded && sdk != nullptr && sdk->IsRewardedAdReady(GetRewardedKey());
}

// True means a video was asked for and `callback` will be answered later. False means it has
// already been called with false, before this returns, so a caller must not answer itself a second
// time.
bool AdsManager::ShowRewarded(std::function<void(bool)> callback)
{
    if (!IsRewardBasedVideo()) {
        // Answered here and now: it must not also wait as the pending continuation.
        if (callback) {
            callback(false);
        }
        return false;
    }
    // A continuation still pending is answered before it is replaced, so no caller waits forever.
    Complete(false);
    // That continuation may have asked for a video itself: the one on show now is its own.
    if (_aRewarded || !IsRewardBasedVideo()) {
        if (callback) {
            callback(false);
        }
        return false;
    }
    // A missing callback becomes one that does nothing, because a filled `_aRewarded` is also the
    // mark of a show in progress that `Update` and the timeout test.
    _aRewarded = callback ? std::move(callback) : [](bool) {};
    // Cleared for each show, or a reward from the previous video would count for this one.
    _finishRewarded = false;
    _overlayGoneAt.reset();
    if (SoundManager* sound = bvManager() != nullptr ? bvManager()->soundManager() : nullptr) {
        sound->PauseMusic();
    }
    // The timer keeps the number of its own show. If show 1 has ended and show 2 is running when
    // the first timer fires, 1 differs from 2 and nothing happens.
    const unsigned show = ++_showId;
    InvokeCallback(
        SHOW_TIMEOUT,
        [this, show] {
            if (show == _showId && _aRewarded) {
                BVConfig::LogWarning("[Ads] the shown video reported no close in time: counted as " +
                                     std::string(_finishRewarded ? "watched (its reward arrived)" : "not watched"));
                LoadRewardedAd();
                EndShow(_finishRewarded);
            }
        },
        true);
    sdk->ShowRewardedAd(GetRewardedKey());
    return true;
}

// Music resumes before the continuation runs. `ShowRewarded` calls `Complete` directly when it
// replaces a pending continuation, so that path leaves the music alone.
void AdsManager::EndShow(bool finished)
{
    if (SoundManager* sound = bvManager() != nullptr ? bvManager()->soundManager() : nullptr) {
        sound->UnPauseMusic();
    }
    Complete(finished);
}

void AdsManager::Complete(bool finished)
{
    if (!_aRewarded) {
        return;
    }
    // Taken out first: the continuation may ask for another video.
    std::function<void(bool)> continuation = std::move(_aRewarded);
    // A moved-from `std::function` is not guaranteed to be empty, so the slot is cleared
    // explicitly before the call.
    _aRewarded = nullptr;
    continuation(finished);
}

void AdsManager::LoadRewardedAd()
{
    if (sdk != nullptr && !GetRewardedKey().empty()) {
        sdk->LoadRewardedAd(GetRewardedKey());
    }
}

void AdsManager::InitConsent()
{
    if (sdk == nullptr) {
        return;
    }
    const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
    sdk->SetHasUserConsent(data == nullptr || data->GetGdprAds());
    sdk->SetIsAgeRestrictedUser(false);
}

// Opens the dialog when privacy rules apply and the scene has one; otherwise the privacy page.
// `_hasDataPrivacy` is set only by the ready event, so before that the page is what opens.
void AdsManager::DisplayGDPR()
{
    GdprManager* dialog = bvManager() != nullptr ? bvManager()->gdprManager() : nullptr;
    if (_hasDataPrivacy && dialog != nullptr) {
        // The answer may come after this manager is gone; the reference then tests false and the
        // answer is dropped.
        const engine::Ref<AdsManager> self(this);
        dialog->Show([self] {
            if (self) {
                self->InitConsent();
                self->LoadRewardedAd();
            }
        });
        return;
    }
    if (_hasDataPrivacy) {
        // The player cannot answer here: the SDK gets the stored consent, the page says the rest.
        BVConfig::LogWarning("[Ads] no consent dialog in this scene: the privacy page opens instead");
        InitConsent();
    }
    engine::Engine::Current().platform().OpenURL(config().DATA_PRIVACY_URL);
}

void AdsManager::Update()
{
    // An SDK that stays silent after its overlay closed must not hold game time for the whole
    // safeguard.
    if (_aRewarded && sdk != nullptr && !sdk->IsShowingRewardedAd()) {
        // Unscaled time keeps running while the caller has game time stopped. The first frame
        // without an overlay, whether before it opens or after it closes, starts the clock, and a
        // frame with the overlay back resets it.
        const double now = engine::Time::unscaledTime();
        if (!_overlayGoneAt) {
            _overlayGoneAt = now;
        } else if (now - *_overlayGoneAt >= CLOSE_GRACE) {
            BVConfig::LogWarning("[Ads] the video closed without a word from the network: counted as " +
                                 std::string(_finishRewarded ? "watched (its reward arrived)" : "not watched"));
            LoadRewardedAd();
            EndShow(_finishRewarded);
        }
    } else {
        _overlayGoneAt.reset();
    }
    if (iLoader != nullptr) {
        engine::Transform& t = iLoader->transform();
        // Scaled by frame time so the speed does not depend on the frame rate: a 0.02 s frame
        // turns it by 5.4.
        t.SetLocalRotation(t.localRotation() - 270 * engine::Time::deltaTime());
    }
}

} // namespace Brevane::GameUtils
