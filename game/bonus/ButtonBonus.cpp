#include "bonus/ButtonBonus.h"

namespace Brevane {

void ButtonBonus::SetCoins(std::uint64_t coins)
{
    if (_multiple < 9) {
        _multiple += 0.5f;
    }
    _coins = coins;
}

std::uint64_t ButtonBonus::GetCoins() const { return _coins * static_cast<std::uint64_t>(_multiple); }

} // namespace Brevane
