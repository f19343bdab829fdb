#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Text::FittedPixelSize(int basePixels, const std::function<bool(int pixelSize)>& fits)
{
    const int largest = static_cast<int>(std::lround(static_cast<float>(basePixels) * sizeScale));
    if (largest <= basePixels || fits(largest)) {
        return std::max(largest, basePixels);
    }
    // Binary search for the largest fitting size in [low, high): low fits (or is the floor).
    int low = basePixels;
    int high = largest;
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
