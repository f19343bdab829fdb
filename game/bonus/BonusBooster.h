#pragma once

#include "services/BVBehaviour.h"

#include <cstdint>

namespace Brevane {

/// The booster: for 60 s of play, five-fold field coins and doubled pushes.
class BonusBooster : public BVBehaviour {
public:
    static constexpr float TIME = 60;
    static constexpr float WAITING = 30;

    [[nodiscard]] bool isBonus() const { return _isBonus; }
    /// 5 while running, else 1.
    [[nodiscard]] std::uint64_t Multiplicator() const { return _isBonus ? 5 : 1; }

protected:
    bool _isBonus = false;
};

} // namespace Brevane
