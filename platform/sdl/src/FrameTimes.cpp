#include "platform/sdl/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::Add(double seconds)
{
    seconds = std::max(0.0, seconds);
    const auto bin = static_cast<std::size_t>(std::min<double>(BINS - 1, std::floor(seconds / BIN_SECONDS)));
    ++_bins[bin];
    ++_count;
    _sum += seconds;
    _max = std::max(_max, seconds);
}

double FrameTimes::Mean() const { return _count > 0 ? _sum / static_cast<double>(_count) : 0.0; }

double FrameTimes::Percentile(double fraction) const
{
    if (_count == 0) {
        return 0.0;
    }
    // The rank of the frame that `fraction` of the frames do not exceed, counted from 1.
    const auto rank = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_count))));
    std::int64_t seen = 0;
    for (std::size_t bin = 0; bin < _bins.size(); ++bin) {
        seen += _bins[bin];
        // The last bin has no upper edge: it holds every longer frame.
        if (seen >= rank && bin + 1 < _bins.size()) {
            return std::min(_max, static_cast<double>(bin + 1) * BIN_SECONDS);
        }
    }
    return _max;
}

double FrameTimes::ShareOver(double seconds) const
{
    if (_count == 0) {
        return 0.0;
    }
    // The first bin whose frames all took longer than `seconds`; past the range, the last bin.
    const auto first =
        static_cast<std::size_t>(std::clamp(std::floor(seconds / BIN_SECONDS) + 1, 0.0, double{BINS - 1}));
    std::int64_t over = 0;
    for (std::size_t bin = first; bin < _bins.size(); ++bin) {
        over += _bins[bin];
    }
    return static_cast<double>(over) / static_cast<double>(_count);
}

} // namespace platform
