#pragma once

#include "game/field/FieldFixture.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "bonus/ButtonBonus.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdSdk.h"
#include "services/AdsManager.h"
#include "services/BVConfig.h"
#include "services/BVManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Brevane::testing {

/// The ad SDK as a test scripts it: it is ready when told, holds a video while `videoReady`, and
/// reports a shown video's end when told. Every event comes from the test, never inside the call
/// that caused it.
class ScriptedAdSdk final : public GameUtils::AdSdk {
public:
    bool videoReady = false;
    int shows = 0;
    bool showing = false;

    void SetReadyHandler(std::function<void(const GameUtils::AdSdkConfiguration&)> handler) override
    {
        _ready = std::move(handler);
    }
    void SetRewardedHandlers(RewardedHandlers handlers) override { _handlers = std::move(handlers); }
    void SetSdkKey(const std::string&) override {}
    void Initialize() override {}
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void LoadRewardedAd(const std::string&) override {}
    [[nodiscard]] bool IsRewardedAdReady(const std::string&) const override { return videoReady; }
    void ShowRewardedAd(const std::string&) override
    {
        ++shows;
        showing = true;
        videoReady = false;
    }
    [[nodiscard]] bool IsShowingRewardedAd() const override { return showing; }

    void BecomeReady() { _ready(GameUtils::AdSdkConfiguration{}); }
    /// The shown video closes, after the reward when `watchedToEnd`.
    void Close(bool watchedToEnd)
    {
        showing = false;
        if (watchedToEnd) {
            _handlers.rewardReceived(UNIT);
        }
        _handlers.hidden(UNIT);
    }
    /// The shown video never made it to the screen.
    void FailDisplay()
    {
        showing = false;
        _handlers.displayFailed(UNIT);
    }

    static constexpr const char* UNIT = "test-rewarded";

private:
    std::function<void(const GameUtils::AdSdkConfiguration&)> _ready;
    RewardedHandlers _handlers;
};

/// The real main scene under a services hub whose ad service runs on a `ScriptedAdSdk`. The test's
/// hub joins the scene first, so the scene's own hub stands down as a second hub does.
class BonusTest : public FieldTest {
protected:
    /// Builds the scene with the scripted ad service, runs its first frame and holds a video.
    void BootWithAds()
    {
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        GameUtils::BVConfig config;
        config.AndroidRewarded = ScriptedAdSdk::UNIT;
        auto hubObject = std::make_unique<engine::GameObject>("TestHub");
        hubObject->AddComponent<GameUtils::BVManager>()->bvConfig = std::make_shared<const GameUtils::BVConfig>(config);
        hubObject->CreateChild("AdsManager")->AddComponent<GameUtils::AdsManager>()->sdk = &sdk;
        engine->scene().AddRoot(std::move(hubObject));
        MainScene::RegisterResources();
        MainScene::Build(engine->scene());
        engine->Frame(FRAME);
        sdk.BecomeReady();
        sdk.videoReady = true;
    }

    BonusBooster& booster() { return *game().bonusBooster(); }
    BonusTimer& timer() { return *game().bonusTimer(); }
    ButtonBonus& buttonBonus() { return *game().buttonBonus(); }

    /// Clicks `button` and closes the video it asked for, watched to the end or not.
    void Watch(engine::Button& button, bool toEnd)
    {
        sdk.videoReady = true;
        engine->Frame(FRAME);
        ASSERT_TRUE(button.Click());
        ASSERT_TRUE(sdk.showing);
        sdk.Close(toEnd);
    }

    ScriptedAdSdk sdk;
};

} // namespace Brevane::testing
