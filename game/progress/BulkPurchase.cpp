/*
 * Tries out purchases level by level against a local copy of the balance and writes nothing to the
 * store.
 */
#include "progress/BulkPurchase.h"

#include "progress/ShopDB.h"

#include <climits>

namespace Brevane {

BulkPurchase BulkPurchase::Plan(const ShopDB& db, Mode mode, std::uint64_t balance)
{
    const int level = db.GetLevel();
    // INT_MAX leaves the balance and maxLevel as the bounds.
    const int wanted = mode == Mode::One ? 1 : mode == Mode::Ten ? 10 : INT_MAX;
    BulkPurchase plan;
    std::uint64_t left = balance;
    // With 25 coins and prices 10, 12 and 14, max takes two levels for 22: 3 coins are left and 14
    // does not fit.
    for (int next = level; plan.levels < wanted && next < db.maxLevel; ++next) {
        const std::uint64_t price = db.GetCoinsByLevel(next);
        // Compared with what is left, so the sum never passes the balance (nor wraps).
        if (price > left) {
            break;
        }
        left -= price;
        plan.price += price;
        ++plan.levels;
    }
    if (plan.levels == 0) {
        plan.price = db.GetCoinsByLevel(level);
    }
    return plan;
}

BulkPurchase::Mode BulkPurchase::Next(Mode mode)
{
    switch (mode) {
    case Mode::One:
        return Mode::Ten;
    case Mode::Ten:
        return Mode::Max;
    case Mode::Max:
        return Mode::One;
    }
    return Mode::One;
}

} // namespace Brevane
