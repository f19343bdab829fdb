#pragma once

#include "services/BVBehaviour.h"

#include <cstdint>

namespace Brevane {

/// The coin timer: for 300 s of play, double field coins.
class BonusTimer : public BVBehaviour {
public:
    static constexpr float TIME = 300;

    [[nodiscard]] bool isBonus() const { return _isBonus; }
    /// 2 while running, else 1.
    [[nodiscard]] std::uint64_t Multiplicator() const { return _isBonus ? 2 : 1; }

protected:
    bool _isBonus = false;
};

} // namespace Brevane
