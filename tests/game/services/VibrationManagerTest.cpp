#include "AdsFixture.h"

#include "services/sound/RecordingHaptics.h"
#include "services/sound/VibrationManager.h"

using namespace services_test;
using Pattern = HapticPattern;

namespace {

class VibrationTest : public ServicesTest {
protected:
    void Boot(const BVConfig& config = {})
    {
        hub = BuildServicesHub(config);
        vibration = hub->vibrationManager();
        ASSERT_NE(vibration, nullptr);
        auto recording = std::make_unique<RecordingHaptics>();
        haptics = recording.get();
        vibration->haptics = std::move(recording);
        engine.Frame(0.1f);
    }

    BVManager* hub = nullptr;
    VibrationManager* vibration = nullptr;
    RecordingHaptics* haptics = nullptr;
};

TEST_F(VibrationTest, TheSettingsButtonVibratesOncePerFrameAndNotOnceTurnedOff)
{
    Boot();
    vibration->LightImpact(0.03f, "");
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played, std::vector<Pattern>{Pattern::LightImpact});
    EXPECT_FALSE(haptics->lastOptions.fallbackVibration);
    EXPECT_FALSE(haptics->lastOptions.gamepadRumble);

    engine.Frame(0.05f);
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played.size(), 2u) << "again once the delta has passed";

    // The settings button toggles, then confirms with its own vibration.
    engine.Frame(0.1f);
    hub->dataManager()->ToggleVibration();
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played.size(), 2u);
}

TEST_F(VibrationTest, KeysAndPatternsThrottleApart)
{
    Boot();
    vibration->LightImpact(1, "a");
    vibration->LightImpact(1, "b");
    vibration->MediumImpact(1, "a");
    vibration->LightImpact(1, "a");
    EXPECT_EQ(haptics->played,
              (std::vector<Pattern>{Pattern::LightImpact, Pattern::LightImpact, Pattern::MediumImpact}));
}

TEST_F(VibrationTest, ABuildWithoutHapticsFeelsNothing)
{
    BVConfig config;
    config.Vibration = false;
    Boot(config);
    vibration->Success(0, "");
    vibration->SmartImpact(1, 0, "");
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(VibrationTest, EachOperationPlaysItsPattern)
{
    Boot();
    const std::vector<std::pair<void (VibrationManager::*)(float, const std::string&), Pattern>> operations = {
        {&VibrationManager::Selection, Pattern::Selection},
        {&VibrationManager::Success, Pattern::Success},
        {&VibrationManager::Warning, Pattern::Warning},
        {&VibrationManager::Failure, Pattern::Failure},
        {&VibrationManager::LightImpact, Pattern::LightImpact},
        {&VibrationManager::MediumImpact, Pattern::MediumImpact},
        {&VibrationManager::HeavyImpact, Pattern::HeavyImpact},
        {&VibrationManager::RigidImpact, Pattern::RigidImpact},
        {&VibrationManager::SoftImpact, Pattern::SoftImpact}};
    std::vector<Pattern> expected;
    VibrationManager& manager = *vibration;
    for (const auto& operation : operations) {
        (manager.*operation.first)(10, "");
        expected.push_back(operation.second);
    }
    EXPECT_EQ(haptics->played, expected);
}

TEST_F(VibrationTest, ASmartImpactGrowsWithTheImpact)
{
    Boot();
    const std::vector<std::pair<float, Pattern>> cases = {
        {1.0f, Pattern::HeavyImpact},   {0.67f, Pattern::HeavyImpact}, {0.66f, Pattern::MediumImpact},
        {0.34f, Pattern::MediumImpact}, {0.33f, Pattern::LightImpact}, {0.0f, Pattern::LightImpact}};
    for (const auto& [impact, pattern] : cases) {
        haptics->played.clear();
        // A key per case, so no case throttles the next.
        vibration->SmartImpact(impact, 10, std::to_string(impact));
        EXPECT_EQ(haptics->played, std::vector<Pattern>{pattern}) << impact;
    }
}

} // namespace
