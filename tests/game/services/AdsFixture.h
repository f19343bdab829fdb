#pragma once

#include "FakeAdSdk.h"
#include "ServicesFixture.h"

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "scene/ServicesLayout.h"
#include "services/ads/AdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GdprManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/sound/SoundManager.h"

#include <optional>
#include <string>
#include <vector>

namespace services_test {

using Brevane::testing::FakeAdSdk;

/// A configuration that starts the ad SDK.
inline BVConfig AdsConfig()
{
    BVConfig config;
    config.AndroidRewarded = FakeAdSdk::UNIT;
    config.SDK_KEY = "test-account-key";
    return config;
}

/// A hub as the main scene builds it, the services layout included, under the current engine.
/// With `sdk` the ad manager talks to it instead of the simulated network.
inline BVManager* BuildServicesHub(const BVConfig& config, AdSdk* sdk = nullptr)
{
    auto root = std::make_unique<engine::GameObject>("BVManager");
    auto* hub = root->AddComponent<BVManager>();
    hub->bvConfig = std::make_shared<const BVConfig>(config);
    root->CreateChild("BVDataManager")->AddComponent<BVDataManager>();
    root->CreateChild("ABTestingManager")->AddComponent<ABTestingManager>();
    root->CreateChild("AnalyticsManager")->AddComponent<AnalyticsManager>();
    root->CreateChild("RequestManager")->AddComponent<RequestManager>();
    Brevane::ServicesLayout::Build(*root);
    if (sdk != nullptr) {
        root->GetComponentInChildren<AdsManager>(true)->sdk = sdk;
    }
    engine::Engine::Current().scene().AddRoot(std::move(root));
    return hub;
}

/// A second of silence at "Sounds/Musics/TestTheme", for the services music; registered while
/// the object lives.
class TestTheme {
public:
    static constexpr const char* PATH = "Sounds/Musics/TestTheme";

    TestTheme()
    {
        engine::Resources::Register(PATH, std::make_shared<engine::AudioClip>(
                                              "TestTheme", engine::AudioClip::Data{1, 8000, std::vector<float>(8000)}));
    }
    ~TestTheme() { engine::Resources::Unregister(PATH); }
    TestTheme(const TestTheme&) = delete;
    TestTheme& operator=(const TestTheme&) = delete;

    /// The services music source, once some music was asked for.
    static engine::AudioSource* Source(const BVManager& hub)
    {
        engine::GameObject* o = hub.soundManager()->gameObject().Find("AudioSourceMusics");
        return o != nullptr ? o->GetComponent<engine::AudioSource>() : nullptr;
    }
};

} // namespace services_test
