#pragma once

#include "services/BVBehaviour.h"

#include <cstdint>

namespace Brevane {

/// The level-end bonus: offers to multiply the last won level's coins for a rewarded video.
class ButtonBonus : public BVBehaviour {
public:
    /// The coins of a won level; raises the multiple by 0.5 while it is below 9.
    void SetCoins(std::uint64_t coins);
    /// The reward: the held coins times the multiple truncated.
    [[nodiscard]] std::uint64_t GetCoins() const;
    [[nodiscard]] float multiple() const { return _multiple; }

private:
    std::uint64_t _coins = 0;
    float _multiple = 2.5f;
};

} // namespace Brevane
