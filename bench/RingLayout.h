#pragma once

#include "engine/GameObject.h"

#include <cmath>

namespace ringburst_bench {

/// The largest field's blocks for the drawing benchmarks: 3094 of them over 30 rings in
/// proportion to their radius, ring i at radius i + 2.
inline constexpr int RINGS = 30;
inline constexpr int BLOCKS = 3094;

/// Creates a "ring" child of `field` per ring and a "block" child of it per place, then calls
/// `dress(block, ring, angle)` (the angle in radians, clockwise from straight up).
template <class Dress>
void LayOutRings(engine::GameObject& field, Dress dress)
{
    const int perRingUnit = BLOCKS / (RINGS * (RINGS + 1) / 2);
    int placed = 0;
    for (int ring = 0; ring < RINGS; ++ring) {
        engine::GameObject* line = field.CreateChild("ring");
        const int count = ring == RINGS - 1 ? BLOCKS - placed : perRingUnit * (ring + 1);
        for (int i = 0; i < count; ++i, ++placed) {
            const float a = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
            engine::GameObject* block = line->CreateChild("block");
            block->transform().SetLocalPosition({std::sin(a) * (ring + 2.0f), std::cos(a) * (ring + 2.0f), 0});
            dress(*block, ring, a);
        }
    }
}

} // namespace ringburst_bench
