#pragma once

#include <cstdint>

namespace Brevane {

class ShopDB;

/// What one press of an upgrade row's buy button takes under the shop's bulk switch: the next
/// level (×1), up to ten levels (×10) or as many as the balance allows (max), each level at its
/// own price and never past the row's last level.
struct BulkPurchase {
    /// The shop's bulk switch.
    enum class Mode { One, Ten, Max };

    /// Levels the press buys now; 0 when the balance covers not even the next one or the row is
    /// at its last level.
    int levels = 0;
    /// The summed price of those levels; with none bought, the price of the next level.
    std::uint64_t price = 0;

    /// The purchase `mode` makes of `db` at its stored level with `balance` coins.
    [[nodiscard]] static BulkPurchase Plan(const ShopDB& db, Mode mode, std::uint64_t balance);
    /// The mode after `mode` on the switch: ×1, ×10, max, then ×1 again.
    [[nodiscard]] static Mode Next(Mode mode);
};

} // namespace Brevane
