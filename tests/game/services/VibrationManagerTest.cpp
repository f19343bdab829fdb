/*
 * Drives a VibrationManager inside a services hub and checks which haptic patterns come out. Boot
 * swaps the manager's haptics for a recorder, so a call has to pass the build's configuration, the
 * player's setting and the throttle before it lands in the list the tests compare. The throttle
 * follows engine time, so tests step the engine to let a delta pass, and use separate keys or
 * patterns to keep calls apart. One test installs a VibratorHaptics instead, to follow the
 * patterns down to pulses.
 */
#include "AdsFixture.h"

#include "engine/Debug.h"
#include "services/sound/RecordingHaptics.h"
#include "services/sound/VibrationManager.h"
#include "services/sound/VibratorHaptics.h"

#include <algorithm>

using namespace services_test;
using Pattern = HapticPattern;

namespace {

class VibrationTest : public ServicesTest {
protected:
    // Has to run first in each test: the three pointers below are null until then.
    void Boot(const BVConfig& config = {})
    {
        hub = BuildServicesHub(config);
        vibration = hub->vibrationManager();
        ASSERT_NE(vibration, nullptr);
        auto recording = std::make_unique<RecordingHaptics>();
        // Taken before the move hands the recorder to the manager; the pointer is good only while
        // the manager keeps that recorder.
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
    // Both calls share a key and fall in the same frame, so no engine time passes between them and
    // only the first is recorded.
    vibration->LightImpact(0.03f, "");
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played, std::vector<Pattern>{Pattern::LightImpact});
    EXPECT_FALSE(haptics->lastOptions.fallbackVibration);
    EXPECT_FALSE(haptics->lastOptions.gamepadRumble);

    // 0.05 s is longer than the 0.03 s delta, so the same key may vibrate again.
    engine.Frame(0.05f);
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played.size(), 2u) << "again once the delta has passed";

    // The settings button toggles, then confirms with its own vibration.
    engine.Frame(0.1f);
    // The 0.1 s frame has already reopened the throttle, so a count that stays at 2 can only come
    // from the setting.
    hub->dataManager()->ToggleVibration();
    vibration->LightImpact(0.03f, "");
    EXPECT_EQ(haptics->played.size(), 2u);
}

TEST_F(VibrationTest, KeysAndPatternsThrottleApart)
{
    Boot();
    // The throttle works per pair of key and pattern: light "a", light "b" and medium "a" are
    // three pairs and pass, while the fourth call repeats the first pair within its delta of 1 and
    // is dropped.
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
    // First calls with a delta of 0, so the configuration silences them and not the throttle.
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
    // All nine calls share one key and a delta of 10 with no frame in between, so the record is
    // complete only if patterns do not throttle one another.
    for (const auto& operation : operations) {
        (manager.*operation.first)(10, "");
        expected.push_back(operation.second);
    }
    EXPECT_EQ(haptics->played, expected);
}

TEST_F(VibrationTest, ASmartImpactGrowsWithTheImpact)
{
    Boot();
    // Values on both sides of each boundary: heavy gives way to medium between 0.67 and 0.66,
    // medium to light between 0.34 and 0.33.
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

// A phone's browser: each pattern reaches the vibrator as pulses, under the setting and the
// throttle; a browser without a vibrator feels nothing, says so once and carries on.
TEST_F(VibrationTest, ABuzzOnlyDeviceGetsEachPatternAsPulsesUnderTheSettingAndThrottle)
{
    Boot();
    std::vector<std::vector<int>> buzzed;
    bool vibrates = true;
    // Captures by reference, so changing vibrates later changes the answer of the haptics already
    // installed.
    vibration->haptics = std::make_unique<VibratorHaptics>([&](const std::vector<int>& pulses) {
        buzzed.push_back(pulses);
        return vibrates;
    });
    vibration->LightImpact(1, "");
    vibration->LightImpact(1, "");
    vibration->Failure(1, "");
    ASSERT_EQ(buzzed.size(), 2u) << "the throttle holds the second light impact";
    EXPECT_EQ(buzzed[0], VibratorHaptics::Pulses(Pattern::LightImpact));
    EXPECT_EQ(buzzed[1], VibratorHaptics::Pulses(Pattern::Failure));
    EXPECT_GT(buzzed[1].size(), buzzed[0].size()) << "a failure reads as more than a tap";
    for (const Pattern p :
         {Pattern::Selection, Pattern::Success, Pattern::Warning, Pattern::Failure, Pattern::LightImpact,
          Pattern::MediumImpact, Pattern::HeavyImpact, Pattern::RigidImpact, Pattern::SoftImpact}) {
        const std::vector<int> pulses = VibratorHaptics::Pulses(p);
        // On and off times alternate and both ends are on, so three buzzes with two gaps make 5
        // entries. An odd count also rules out an empty list, on which all_of would pass.
        EXPECT_EQ(pulses.size() % 2, 1u) << "on, off, ..., on: " << HapticPatternName(p);
        EXPECT_TRUE(std::all_of(pulses.begin(), pulses.end(), [](int ms) { return ms > 0 && ms <= 100; }));
    }

    hub->dataManager()->ToggleVibration();
    vibration->Success(0, "off");
    EXPECT_EQ(buzzed.size(), 2u) << "the vibration setting is off";
    // Back on, so that the calls below reach the vibrator again.
    hub->dataManager()->ToggleVibration();

    vibrates = false;
    engine::LogCapture log;
    // Both patterns still reach the function, 2 earlier plus 2 now, but only the first refusal is
    // logged.
    vibration->Success(0, "x");
    vibration->Warning(0, "x");
    EXPECT_EQ(buzzed.size(), 4u);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("does not vibrate") != std::string::npos; }),
              1);
}

} // namespace
