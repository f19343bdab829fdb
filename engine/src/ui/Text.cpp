#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Text::FittedPixelSize(int basePixels, const std::function<bool(int pixelSize)>& fits)
{
    const int largest = std::max(basePixels, static_cast<int>(std::lround(static_cast<float>(basePixels) * sizeScale)));
    const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(basePixels) * MIN_FIT_SCALE)));
    if (largest <= smallest || fits(largest)) {
        return largest;
    }
    // The common case: at its own size it fits, so it fits at least there.
    if (largest > basePixels && fits(basePixels)) {
        return FittedBetween(basePixels, largest, fits);
    }
    if (!fits(smallest)) {
        return smallest;
    }
    return FittedBetween(smallest, std::min(largest, basePixels), fits);
}

int Text::FittedBetween(int low, int high, const std::function<bool(int pixelSize)>& fits)
{
    // Binary search for the largest fitting size in [low, high): low fits, high does not.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

} // namespace engine
