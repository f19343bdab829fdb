#pragma once

#include <array>
#include <cstdint>

namespace platform {

/// How long frames took, in constant memory: a histogram of 0.1 ms bins up to `RANGE_SECONDS`
/// (longer frames share the last bin and still count in the mean and the maximum), so a window
/// that runs for hours keeps the same few kilobytes.
class FrameTimes {
public:
    static constexpr double BIN_SECONDS = 0.0001;
    static constexpr int BINS = 2000;
    static constexpr double RANGE_SECONDS = BIN_SECONDS * BINS;
    /// A frame of a 60 Hz display: a frame that takes longer misses the next refresh.
    static constexpr double BUDGET_60_HZ = 1.0 / 60.0;

    /// Counts a frame that took `seconds` (negative counts as 0).
    void Add(double seconds);

    [[nodiscard]] std::int64_t count() const { return _count; }
    /// Mean seconds per frame; 0 without frames.
    [[nodiscard]] double Mean() const;
    /// The longest frame, seconds.
    [[nodiscard]] double max() const { return _max; }
    /// Seconds that `fraction` (0 to 1) of the frames took at most: the upper edge of the bin
    /// holding that frame, capped by the longest frame (the longest frame itself past the range).
    /// 0 without frames.
    [[nodiscard]] double Percentile(double fraction) const;
    /// The share of frames (0 to 1) that took longer than `seconds`, to the bin: a frame counts
    /// when its whole bin lies above `seconds`; for a `seconds` past the range, the frames of the
    /// last bin.
    [[nodiscard]] double ShareOver(double seconds) const;

private:
    std::array<std::int64_t, BINS> _bins{};
    std::int64_t _count = 0;
    double _sum = 0;
    double _max = 0;
};

} // namespace platform
