#pragma once

#include "../field/FieldFixture.h"
#include "game/services/FakeAdSdk.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"
#include "services/ads/AdsManager.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"
#include "ui/CanvasMain.h"
#include "ui/CanvasMenu.h"
#include "ui/PopupAlert.h"
#include "ui/PopupConfirmation.h"
#include "ui/PopupSetting.h"
#include "ui/ShopItem.h"
#include "ui/ShopItemReset.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace Brevane::testing {

/// The real main scene on a fresh save, in the en-US locale, optionally with a services hub whose
/// ad service runs on a fake ad SDK (a video is then ready while `ads.videoReady`).
class UiTest : public FieldTest {
protected:
    static constexpr const char* PRIVACY_URL = "https://example.com/privacy";

    void SetUp() override
    {
        FieldTest::SetUp();
        Utils::SetLocale("en_US");
        // Level 2: the menu waits for the play button instead of starting the first level.
        engine::PlayerPrefs::SetInt("LEVEL1", 2);
        // Saved data of this version: coin counters set by a test are not migrated.
        engine::PlayerPrefs::SetInt("VERSION1", DataManager::CURRENT_VERSION);
    }
    void TearDown() override
    {
        FieldTest::TearDown();
        Utils::SetLocale("");
        // The stored text size of a test's save is handed to every text of the engine.
        engine::Text::sizeScale = 1;
    }

    /// Builds the scene; `withAds` puts a hub with an ad service first, so the scene's own hub
    /// gives way to it. `beforeFirstFrame` runs between the build and the first frame.
    void BootScene(bool withAds, const std::function<void()>& beforeFirstFrame = {})
    {
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        MainScene::RegisterResources();
        if (withAds) {
            AddHubWithAds();
        }
        MainScene::Build(engine->scene());
        if (beforeFirstFrame) {
            beforeFirstFrame();
        }
        engine->Frame(FRAME);
        Refresh();
    }

    /// Long enough for every widget's periodic refresh.
    void Refresh() { RunSeconds(0.25f); }

    CanvasMenu& menu() { return *game().canvasMenu(); }
    CanvasMain& hud() { return *Root("CanvasMain").GetComponent<CanvasMain>(); }
    PopupAlert& alert() { return *game().popupAlert(); }
    PopupConfirmation& confirmation() { return *game().popupConfirmation(); }
    PopupSetting& setting() { return *game().popupSetting(); }

    engine::GameObject& Root(const std::string& name) { return *engine->scene().Find(name); }
    engine::GameObject& Row(const std::string& key) { return *menu().content->Find(key); }
    ShopItem& Upgrade(const std::string& key) { return *Row(key).GetComponent<ShopItem>(); }
    ShopItemReset& Reset(const std::string& key) { return *Row(key).GetComponent<ShopItemReset>(); }

    static void SetBalance(const std::string& coins) { engine::PlayerPrefs::SetString("COINS1", coins); }
    /// Stores the level of the shop row `key` ("balls-nb"), as buying would.
    static void SetLevel(std::string key, int level)
    {
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        SetRowLevel(key, level);
    }

    FakeAdSdk ads;

private:
    void AddHubWithAds()
    {
        auto hubObject = std::make_unique<engine::GameObject>("BVManager");
        auto* hub = hubObject->AddComponent<GameUtils::BVManager>();
        auto config = std::make_shared<GameUtils::BVConfig>();
        config->AndroidRewarded = FakeAdSdk::UNIT;
        config->DATA_PRIVACY_URL = PRIVACY_URL;
        hub->bvConfig = config;
        hubObject->CreateChild("AdsManager")->AddComponent<GameUtils::AdsManager>()->sdk = &ads;
        engine->scene().AddRoot(std::move(hubObject));
        ads.Ready();
    }
};

} // namespace Brevane::testing
