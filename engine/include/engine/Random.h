#pragma once

#include <cstdint>

namespace engine {

/// The engine's seedable pseudo-random source, shared by every caller.
class Random {
public:
    static void InitState(std::uint64_t seed);
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float value();
};

} // namespace engine
