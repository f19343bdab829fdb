#pragma once

#include <vector>

namespace platform {

/// The browser's vibration (`navigator.vibrate`), where it offers one: Android's browsers do,
/// others have none or refuse while the page has had no tap.
class WebVibrator {
public:
    WebVibrator() = delete;

    /// Vibrates for `pulses`, milliseconds on, off, on...; whether the browser took them (false
    /// without a vibration or with an empty list).
    static bool Vibrate(const std::vector<int>& pulses);
};

} // namespace platform
