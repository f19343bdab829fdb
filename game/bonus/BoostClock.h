#pragma once

#include <string>

namespace Brevane {

/// The seconds of play a timed boost counts down, and how they read on its timer.
class BoostClock {
public:
    BoostClock() = delete;

    /// `seconds` less `delta`, stopping at 0.
    [[nodiscard]] static float Countdown(float seconds, float delta);
    /// "m:ss" with whole minutes and the whole seconds left over, both truncated: 300 s reads
    /// "5:00", 60 s "1:00", 59.5 s "0:59" and 0 s "0:00".
    [[nodiscard]] static std::string Format(float seconds);
};

} // namespace Brevane
