#pragma once

namespace engine {

/// One cycle of a shake: the value wanders around where it stands and is back there when the
/// cycle ends. Shakes move x and y only.
struct ShakeDef {
    /// Length of one cycle, seconds.
    float duration = 1;
    /// Largest offset from the resting value, in the shaken property's units.
    float strength = 1;
    /// Turning points per second; every cycle has at least one.
    int vibrato = 10;
    /// Largest turn, in degrees, away from the straight way back past the rest; 0 shakes along
    /// one line.
    float randomness = 90;
    /// The turning points shrink linearly toward the end of the cycle.
    bool fadeOut = true;
};

} // namespace engine
