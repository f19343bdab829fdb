#pragma once

#include "services/sound/HapticPattern.h"

namespace Brevane::GameUtils {

/// The device's haptic feedback, as the vibration manager sees it.
class Haptics {
public:
    /// How a pattern may be rendered where the device cannot play it as such.
    struct Options {
        /// Play a plain vibration instead.
        bool fallbackVibration = false;
        /// Rumble a connected gamepad too.
        bool gamepadRumble = false;
    };

    virtual ~Haptics() = default;

    virtual void Play(HapticPattern pattern, const Options& options) = 0;
};

} // namespace Brevane::GameUtils
