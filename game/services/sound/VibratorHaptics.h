#pragma once

#include "services/sound/Haptics.h"

#include <functional>
#include <vector>

namespace Brevane::GameUtils {

/// Haptics played as plain vibrations, for a device that can only buzz (a phone's browser): each
/// pattern becomes a few pulses, milliseconds on, off, on... Where the device cannot vibrate, the
/// vibrator says so and nothing is felt; that is said once in the log.
class VibratorHaptics final : public Haptics {
public:
    /// Plays pulses of on and off milliseconds; whether the device took them.
    using Vibrator = std::function<bool(const std::vector<int>&)>;

    explicit VibratorHaptics(Vibrator vibrator) : _vibrator(std::move(vibrator)) {}

    /// The pulses of `pattern`: short taps for selections and light impacts, longer and repeated
    /// ones for warnings and failures.
    [[nodiscard]] static std::vector<int> Pulses(HapticPattern pattern);

    void Play(HapticPattern pattern, const Options& options) override;

private:
    Vibrator _vibrator;
    bool _refusalLogged = false;
};

} // namespace Brevane::GameUtils
