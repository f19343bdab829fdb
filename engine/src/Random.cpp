/*
 * Draws all numbers from one shared generator with a fixed starting seed, so the same calls give
 * the same sequence on every run until InitState reseeds it.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(0x5eed);
    return generator;
}
} // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive)
{
    // An empty or reversed range gives min without a draw; the distribution needs its bounds in
    // order.
    if (maxExclusive <= min) {
        return min;
    }
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Generator());
}

float Random::value()
{
    // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return static_cast<float>(d(Generator())) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine
