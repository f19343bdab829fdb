#pragma once

#include <cmath>

namespace ringburst_bench {

/// The game's ring layout, for the benchmarks that rebuild its field: ring i at radius 3 + 1.5 i,
/// and as many places on a ring as arcs of `spacing` fit around it (1.5 in the game), rounded
/// down with the game's own single-precision arithmetic, so the counts match its field exactly.
inline constexpr float RING_START = 3.0f;
inline constexpr float RING_STEP = 1.5f;
inline constexpr float PLACE_SPACING = 1.5f;

[[nodiscard]] inline float RingRadius(int ring) { return RING_START + RING_STEP * static_cast<float>(ring); }

[[nodiscard]] inline int PlacesOnRing(float radius, float spacing = PLACE_SPACING)
{
    return static_cast<int>(std::floor(radius * 6.2831855f / spacing));
}

} // namespace ringburst_bench
