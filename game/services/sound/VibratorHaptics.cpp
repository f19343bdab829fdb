/*
 * Translates a haptic pattern into on and off times and hands them to the supplied vibrator
 * function. The pattern alone decides the pulses; the options are ignored.
 */
#include "services/sound/VibratorHaptics.h"

#include "engine/Debug.h"

namespace Brevane::GameUtils {

std::vector<int> VibratorHaptics::Pulses(HapticPattern pattern)
{
    switch (pattern) {
    case HapticPattern::Selection:
        return {8};
    case HapticPattern::Success:
        return {15, 60, 25};
    case HapticPattern::Warning:
        return {30, 80, 30};
    case HapticPattern::Failure:
        // On 40, off 60, on 40, off 60, on 60: 260 ms in all. An odd count makes the list end on a
        // pulse.
        return {40, 60, 40, 60, 60};
    case HapticPattern::LightImpact:
        return {10};
    case HapticPattern::MediumImpact:
        return {20};
    case HapticPattern::HeavyImpact:
        return {35};
    case HapticPattern::RigidImpact:
        return {12};
    case HapticPattern::SoftImpact:
        return {25};
    }
    return {};
}

void VibratorHaptics::Play(HapticPattern pattern, const Options& /*options*/)
{
    const std::vector<int> pulses = Pulses(pattern);
    // Calling an empty `std::function` would throw.
    if (pulses.empty() || !_vibrator) {
        return;
    }
    // The vibrator comes first in the test so that it is still called after a refusal; the flag
    // silences only the log.
    if (!_vibrator(pulses) && !_refusalLogged) {
        _refusalLogged = true;
        engine::Debug::Log("[Haptics] this device does not vibrate; haptics are silent");
    }
}

} // namespace Brevane::GameUtils
