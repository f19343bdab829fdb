#pragma once

#include "game/field/FieldFixture.h"
#include "game/services/FakeAdSdk.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "bonus/ButtonBonus.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "services/ads/AdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Brevane::testing {

/// The real main scene under a services hub whose ad service runs on a `FakeAdSdk`. The test's
/// hub joins the scene first, so the scene's own hub stands down as a second hub does.
class BonusTest : public FieldTest {
protected:
    /// Builds the scene with the scripted ad service, runs its first frame and holds a video.
    void BootWithAds()
    {
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        GameUtils::BVConfig config;
        config.AndroidRewarded = FakeAdSdk::UNIT;
        auto hubObject = std::make_unique<engine::GameObject>("TestHub");
        hubObject->AddComponent<GameUtils::BVManager>()->bvConfig = std::make_shared<const GameUtils::BVConfig>(config);
        hubObject->CreateChild("AdsManager")->AddComponent<GameUtils::AdsManager>()->sdk = &sdk;
        engine->scene().AddRoot(std::move(hubObject));
        MainScene::RegisterResources();
        MainScene::Build(engine->scene());
        engine->Frame(FRAME);
        sdk.Ready();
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

    FakeAdSdk sdk;
};

} // namespace Brevane::testing
