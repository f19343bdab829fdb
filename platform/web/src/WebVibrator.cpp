/*
 * Hands a pulse list to `navigator.vibrate` and turns a missing function, a refusal or an
 * exception into false.
 */
#include "platform/web/WebVibrator.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, ringburst_vibrate, (const int* pulses, int count), {
    if (typeof navigator.vibrate !== "function") {
        return 0;
    }
    const pattern = Array.from(HEAP32.subarray(pulses >> 2, (pulses >> 2) + count));
    try {
        return navigator.vibrate(pattern) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace platform {

bool WebVibrator::Vibrate(const std::vector<int>& pulses)
{
    if (pulses.empty()) {
        return false;
    }
    // The script copies the numbers before it returns, so the vector need not outlive this call.
    return ringburst_vibrate(pulses.data(), static_cast<int>(pulses.size())) != 0;
}

} // namespace platform
