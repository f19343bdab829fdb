#pragma once

#include "ServicesFixture.h"

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "scene/ServicesLayout.h"
#include "services/AdSdk.h"
#include "services/AdsManager.h"
#include "services/GdprManager.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SoundManager.h"

#include <optional>
#include <string>
#include <vector>

namespace services_test {

/// An ad SDK driven by the test: it records what the manager asks and delivers the events the
/// test fires, when the test fires them.
class FakeAdSdk final : public AdSdk {
public:
    void SetReadyHandler(std::function<void(const AdSdkConfiguration&)> handler) override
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
    // A real SDK plays a loaded video once.
    void ShowRewardedAd(const std::string& /*adUnit*/) override
    {
        ++shows;
        videoReady = false;
        showing = true;
    }
    [[nodiscard]] bool IsShowingRewardedAd() const override { return showing; }

    void Ready(AdSdkConfiguration::ConsentDialogState state)
    {
        ASSERT_TRUE(readyHandler) << "the manager registered no ready handler";
        readyHandler(AdSdkConfiguration{state});
    }
    void Fire(std::function<void(const std::string&)> RewardedHandlers::*event)
    {
        ASSERT_TRUE(handlers.*event) << "the manager registered no handler for this event";
        if (event == &RewardedHandlers::hidden || event == &RewardedHandlers::displayFailed) {
            showing = false;
        }
        (handlers.*event)("unit");
    }

    std::function<void(const AdSdkConfiguration&)> readyHandler;
    RewardedHandlers handlers;
    std::string sdkKey;
    int initializations = 0;
    std::vector<bool> consents;
    std::optional<bool> ageRestricted;
    int loads = 0;
    int shows = 0;
    bool videoReady = false;
    /// A shown video's overlay is on screen; a close or a failed display takes it away.
    bool showing = false;
};

/// A configuration that starts the ad SDK.
inline BVConfig AdsConfig()
{
    BVConfig config;
    config.AndroidRewarded = "unit";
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
