#pragma once

#include <cstdint>
#include <vector>

namespace Brevane {
class ShopDB;
}

/// Buys upgrades and takes prestige resets between levels with the shop's own rule: the price is
/// the row's `GetCoins()`, a row is bought only when the balance covers the price, the row is
/// below its `maxLevel` and its day lock is open; coins are spent only after the level was raised.
///
/// Which row to buy is a payback rule, in this order:
/// 1. while no ball is owned, "balls-nb", then "balls-power" at its first raise, whenever
///    affordable (and nothing else is bought while a ball is not affordable yet);
/// 2. otherwise the affordable row with the largest relative value gain per coin, where the gain is
///    value(L+1) / value(L) - 1 (its inverse for a falling row such as the spawn interval; a row at
///    value 0 counts as doubling). "blocks-health" only counts while some hit (a tap or a ball)
///    deals more damage than a block has health, since below that a block pays the same in total
///    whatever its health. "rotation-speed" is never bought: turning rings do not make the bot
///    earn faster.
/// The rows a strategy may buy are fixed when the bot is made.
class ShopBot {
public:
    /// Every row but "rotation-speed".
    static ShopBot Greedy();
    /// Only what a player who never lets balls play would buy: tap size, tap power, block value.
    static ShopBot TapOnly();

    /// Whether the shop would sell `row` now, for coins.
    [[nodiscard]] static bool CanBuy(const Brevane::ShopDB& row);
    /// The row the rule picks now, or null when none is affordable.
    [[nodiscard]] const Brevane::ShopDB* Pick() const;
    /// The row the rule would pick with a balance large enough for every price (still below its
    /// max level and with its day lock open), or null when none is left.
    [[nodiscard]] const Brevane::ShopDB* Wanted() const;
    /// Buys what `Pick` answers until nothing is affordable; returns the number of levels bought.
    int BuyAll() const;
    /// Takes one prestige reset the shop offers (the block shape first, then the arena size): the
    /// row's level is raised and its procedure run. Answers whether one was taken.
    static bool TakeReset();

private:
    explicit ShopBot(std::vector<const Brevane::ShopDB*> rows) : _rows(std::move(rows)) {}
    [[nodiscard]] static double Gain(const Brevane::ShopDB& row);
    /// Below its max level and with its day lock open.
    [[nodiscard]] static bool IsOpen(const Brevane::ShopDB& row);
    /// The rule; `affordable` answers whether a row's price is covered.
    [[nodiscard]] const Brevane::ShopDB* Choose(bool (*affordable)(const Brevane::ShopDB&)) const;

    std::vector<const Brevane::ShopDB*> _rows;
};
