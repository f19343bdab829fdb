/*
 * Plays the part of an ad SDK with timers and an overlay. Initialize copies the settings and
 * reports ready after a delay; a load then ends in FinishLoad, which may leave one video in
 * `_held`. A successful show takes it from there into `_showing`, and Update runs the countdown
 * until Close clears it. Rewarded events go out through PostRewarded, except for the answer of a
 * timed load, which FinishLoad gives directly because it already runs in a delayed callback. A
 * script from SetNextBehaviour overrides the fill rate and the outcome.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/hub/BVManager.h"
#include "services/i18n/I18nElement.h"
#include "services/stores/BVConfig.h"

#include <cmath>

namespace Brevane::GameUtils {
namespace {

double RealNow() { return engine::Engine::Current().clock().unscaledTime; }

} // namespace

void SimulatedAdNetwork::Awake()
{
    if (buttonClose != nullptr) {
        buttonClose->onClick.AddListener([this] { Close(); });
    }
    if (buttonVideo != nullptr) {
        buttonVideo->onClick.AddListener([this] {
            if (_showing && _showing->outcome != SimulatedAdOutcome::NoEvents) {
                PostRewarded(&RewardedHandlers::clicked, _showing->adUnit);
            }
        });
    }
    if (overlay != nullptr) {
        overlay->SetActive(false);
    }
}

void SimulatedAdNetwork::SetReadyHandler(std::function<void(const AdSdkConfiguration&)> handler)
{
    _readyHandler = std::move(handler);
}

void SimulatedAdNetwork::SetRewardedHandlers(RewardedHandlers handlers) { _handlers = std::move(handlers); }

// The simulated network has no accounts: the key is neither checked nor kept.
void SimulatedAdNetwork::SetSdkKey(const std::string& /*key*/) {}

void SimulatedAdNetwork::SetHasUserConsent(bool consent) { _userConsent = consent; }

// No video of the simulated network is aimed at anyone, so there is nothing to restrict.
void SimulatedAdNetwork::SetIsAgeRestrictedUser(bool /*restricted*/) {}

void SimulatedAdNetwork::Initialize()
{
    // A second call while waiting or once ready changes nothing, so the settings stay those read
    // by the first call.
    if (_initializing || _ready) {
        return;
    }
    const BVConfig& config = BVManager::instance ? BVManager::instance->config() : BVConfig::Defaults();
    _settings = {
        .readyDelay = config.AdSimReadyDelay,
        .configuration = {.consentDialogState = config.AdSimConsentDialog},
        .loadDelay = config.AdSimLoadDelay,
        .fillRate = config.AdSimFillRate,
        .outcome = config.AdSimOutcome,
        .countdown = config.AdSimCountdown,
    };
    _initializing = true;
    InvokeCallback(
        _settings.readyDelay,
        [this] {
            _initializing = false;
            _ready = true;
            engine::Debug::Log("[AdSim] ready");
            if (_readyHandler) {
                _readyHandler(_settings.configuration);
            }
        },
        true);
}

void SimulatedAdNetwork::SetNextBehaviour(Behaviour behaviour)
{
    _scriptedReady = behaviour.ready;
    _scriptedOutcome = behaviour.outcome;
    // A pending load is left running: it ends in FinishLoad, where the scripted false makes it
    // fail.
    if (!behaviour.ready) {
        _held.reset();
        return;
    }
    // With no unit requested yet there is nothing to hold a video for, so the script takes effect
    // at the next load.
    if (_ready && !_held && !_showing && !_adUnit.empty()) {
        // The pending load, if any, is overtaken.
        ++_load;
        _loading = false;
        _held = _adUnit;
        PostRewarded(&RewardedHandlers::loaded, _adUnit);
    }
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnit)
{
    // The unit is not remembered here, so a request made before the network is ready has to be
    // repeated.
    if (!_ready) {
        PostRewarded(&RewardedHandlers::loadFailed, adUnit);
        return;
    }
    _adUnit = adUnit;
    if (_held == adUnit) {
        PostRewarded(&RewardedHandlers::loaded, adUnit);
        return;
    }
    // Repeated requests share the pending load and its single answer.
    if (_loading) {
        return;
    }
    _loading = true;
    const std::uint64_t load = ++_load;
    InvokeCallback(
        _settings.loadDelay, [this, load, adUnit] { FinishLoad(load, adUnit); }, true);
}

void SimulatedAdNetwork::FinishLoad(std::uint64_t load, const std::string& adUnit)
{
    // A load overtaken by a script ends here without an answer: if load 1 is pending and
    // SetNextBehaviour raises `_load` to 2, the late callback still carries 1.
    if (load != _load) {
        return;
    }
    _loading = false;
    // A rate of 1 or more fills and a rate of 0 or less fails, both without a draw; at 0.25 a draw
    // of 0.1 fills and one of 0.6 fails. A script outranks the rate.
    bool fills = _settings.fillRate >= 1;
    if (_scriptedReady) {
        fills = *_scriptedReady;
    } else if (!fills && _settings.fillRate > 0) {
        fills = std::uniform_real_distribution<float>(0, 1)(_fillRandom) < _settings.fillRate;
    }
    if (fills) {
        _held = adUnit;
    }
    const auto& handler = fills ? _handlers.loaded : _handlers.loadFailed;
    if (handler) {
        handler(adUnit);
    }
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnit) const
{
    return _ready && !_showing && _held == adUnit;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnit)
{
    if (!IsRewardedAdReady(adUnit)) {
        PostRewarded(&RewardedHandlers::displayFailed, adUnit);
        return;
    }
    // The scripted outcome is used up only by a show that had a video ready; a show refused above
    // leaves it for the next.
    const SimulatedAdOutcome outcome = _scriptedOutcome.value_or(_settings.outcome);
    _scriptedOutcome.reset();
    // A video plays once, shown or not.
    _held.reset();
    if (outcome == SimulatedAdOutcome::FailDisplay) {
        PostRewarded(&RewardedHandlers::displayFailed, adUnit);
        return;
    }
    _showing = Show{.adUnit = adUnit, .outcome = outcome, .startedAt = RealNow()};
    if (overlay != nullptr) {
        overlay->SetActive(true);
    }
    RefreshCountdown();
    if (outcome != SimulatedAdOutcome::NoEvents) {
        PostRewarded(&RewardedHandlers::displayed, adUnit);
    }
}

void SimulatedAdNetwork::Update()
{
    if (!_showing) {
        return;
    }
    const double elapsed = RealNow() - _showing->startedAt;
    // Tested before the reward: with a countdown of 5 this closes from 2.5 seconds on, and a frame
    // that arrives only after 5 still closes unrewarded.
    if (_showing->outcome == SimulatedAdOutcome::CloseEarly && elapsed >= _settings.countdown / 2) {
        Close();
        return;
    }
    if (!_showing->rewarded && elapsed >= _settings.countdown) {
        EndCountdown();
        return;
    }
    RefreshCountdown();
}

void SimulatedAdNetwork::EndCountdown()
{
    _showing->rewarded = true;
    if (_showing->outcome != SimulatedAdOutcome::NoEvents) {
        PostRewarded(&RewardedHandlers::rewardReceived, _showing->adUnit);
    }
    // Close empties `_showing`, so nothing may read it after that call. The reward was posted
    // above, ahead of the hidden event that Close posts.
    if (_showing->outcome == SimulatedAdOutcome::Finish) {
        Close();
        return;
    }
    RefreshCountdown();
}

void SimulatedAdNetwork::Close()
{
    if (!_showing) {
        return;
    }
    // Copied first, since the reset destroys the record whose outcome and unit are needed below.
    const Show show = *_showing;
    _showing.reset();
    if (overlay != nullptr) {
        overlay->SetActive(false);
    }
    if (show.outcome != SimulatedAdOutcome::NoEvents) {
        PostRewarded(&RewardedHandlers::hidden, show.adUnit);
    }
}

float SimulatedAdNetwork::remaining() const
{
    if (!_showing) {
        return 0;
    }
    const double left = _settings.countdown - (RealNow() - _showing->startedAt);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void SimulatedAdNetwork::RefreshCountdown() const
{
    if (textCountdown == nullptr || !_showing) {
        return;
    }
    if (_showing->rewarded) {
        I18nElement::Show(*textCountdown, "Reward earned: close the video");
    } else {
        // Rounded up: 4.2 seconds left reads 5, and 0 does not appear while any time remains.
        I18nElement::Show(*textCountdown, "Reward in {0} s",
                          {std::to_string(static_cast<int>(std::ceil(remaining())))});
    }
}

void SimulatedAdNetwork::Post(std::function<void()> event) { InvokeCallback(0, std::move(event), true); }

void SimulatedAdNetwork::PostRewarded(std::function<void(const std::string&)> RewardedHandlers::*handler,
                                      const std::string& adUnit)
{
    // The unit is copied into the event, while the handler is looked up only when the event runs,
    // so handlers set in between are the ones called.
    Post([this, handler, adUnit] {
        if (const auto& h = _handlers.*handler) {
            h(adUnit);
        }
    });
}

} // namespace Brevane::GameUtils
