/*
 * Turns named feedback calls into haptic patterns, dropping those that come too soon. Each named
 * method passes its pattern to one gate, which checks the switches, then the throttle table, and
 * only then plays. The table is shared by the whole object, so callers using the same pattern and
 * key also share a waiting time.
 */
#include "services/sound/VibrationManager.h"

#include "engine/Time.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

namespace Brevane::GameUtils {

bool VibrationManager::IsOn() const
{
    // Without a hub or data manager there is no toggle to read, and the build's feature alone
    // decides.
    const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
    return config().Vibration && (data == nullptr || data->GetVibration());
}

void VibrationManager::Vibrate(HapticPattern pattern, float delta, const std::string& key)
{
    // Tested before the throttle, so a call made while vibration is off starts no waiting time.
    if (!IsOn()) {
        return;
    }
    const std::string throttleKey = std::string(HapticPatternName(pattern)) + "-" + key;
    const float now = engine::Time::time();
    const auto it = _vibrations.find(throttleKey);
    if (it != _vibrations.end() && now < it->second) {
        return;
    }
    // Stores the end of the wait, set by the accepted call's own `delta`: accepted at 10 with 0.5,
    // it stores 10.5, so 10.3 is refused and 10.5 passes. Refused calls leave it alone, and a
    // `delta` of 0 blocks nothing.
    _vibrations[throttleKey] = now + delta;
    if (haptics) {
        haptics->Play(pattern, Haptics::Options{});
    }
}

void VibrationManager::Selection(float delta, const std::string& key) { Vibrate(HapticPattern::Selection, delta, key); }
void VibrationManager::Success(float delta, const std::string& key) { Vibrate(HapticPattern::Success, delta, key); }
void VibrationManager::Warning(float delta, const std::string& key) { Vibrate(HapticPattern::Warning, delta, key); }
void VibrationManager::Failure(float delta, const std::string& key) { Vibrate(HapticPattern::Failure, delta, key); }
void VibrationManager::LightImpact(float delta, const std::string& key)
{
    Vibrate(HapticPattern::LightImpact, delta, key);
}
void VibrationManager::MediumImpact(float delta, const std::string& key)
{
    Vibrate(HapticPattern::MediumImpact, delta, key);
}
void VibrationManager::HeavyImpact(float delta, const std::string& key)
{
    Vibrate(HapticPattern::HeavyImpact, delta, key);
}
void VibrationManager::RigidImpact(float delta, const std::string& key)
{
    Vibrate(HapticPattern::RigidImpact, delta, key);
}
void VibrationManager::SoftImpact(float delta, const std::string& key)
{
    Vibrate(HapticPattern::SoftImpact, delta, key);
}

// Each strength keeps its own throttle key, so 0.7 followed at once by 0.5 plays both a heavy and
// a medium impact. The bounds are exclusive: exactly 0.66 is medium.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key)
{
    if (impact > 0.66f) {
        HeavyImpact(delta, key);
    } else if (impact > 0.33f) {
        MediumImpact(delta, key);
    } else {
        LightImpact(delta, key);
    }
}

} // namespace Brevane::GameUtils
