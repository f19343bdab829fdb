/*
 * Lists the haptic patterns and gives each a fixed name, which DesktopHaptics writes to the log.
 */
#pragma once

#include <string_view>

namespace Brevane::GameUtils {

/// The haptic patterns the services layer plays.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

/// The pattern's name, as its operation is called ("LightImpact").
[[nodiscard]] constexpr std::string_view HapticPatternName(HapticPattern pattern)
{
    // There is no default label, so a compiler that checks enum switches can warn when a new
    // pattern has no name here.
    switch (pattern) {
    case HapticPattern::Selection:
        return "Selection";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Warning:
        return "Warning";
    case HapticPattern::Failure:
        return "Failure";
    case HapticPattern::LightImpact:
        return "LightImpact";
    case HapticPattern::MediumImpact:
        return "MediumImpact";
    case HapticPattern::HeavyImpact:
        return "HeavyImpact";
    case HapticPattern::RigidImpact:
        return "RigidImpact";
    case HapticPattern::SoftImpact:
        return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

} // namespace Brevane::GameUtils
