#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevane {

/// One row of the upgrade catalogue: turns its stored level into the value of a play
/// parameter, prices the next level and formats values for the shop.
///
/// A row holds no level in memory; every read goes to the saved progress store (under the row
/// key upper-cased), so a level changed anywhere is seen by the next read everywhere.
class ShopDB {
public:
    /// How the value grows with the level.
    enum class Mode {
        /// By adding `step` per level.
        Default = 0,
        /// By multiplying by `step` per level.
        Exp = 1,
    };

    /// Everything a row is built from.
    struct Def {
        /// Row key, lower case ("balls-nb"); names the stored level and the icon.
        std::string key{};
        std::string name{};
        /// The value is scaled by the shape multiplier.
        bool multiply = false;
        /// Base price, in coins.
        std::uint64_t coins = 0;
        /// Value at level 1.
        float start = 0;
        /// Amount added (`Default`) or factor applied (`Exp`) per level.
        float step = 0;
        /// Last value a level may reach: an upper bound, or a lower bound for a falling row.
        float limit = 0;
        Mode mode = Mode::Default;
        /// A prestige reset sets the level to the arena-size level instead of 1.
        bool resetLevelArea = false;
        /// Unit suffix of displayed values.
        std::string endSymbole{};
        /// Numeric format of displayed values; "C" selects the currency style of multiplied rows.
        std::string displayValue{};
        /// Days since the first run before the row may be bought with coins; 0 = never locked.
        int daysUnlock = 0;
    };

    /// Loads the icon "Sprites/Shop/" + key (empty when missing) and computes `maxLevel`.
    explicit ShopDB(const Def& def);

    /// The stored level, at most `maxLevel` (a higher stored level stays stored but reads as
    /// `maxLevel`); 1 when none is stored.
    [[nodiscard]] int GetLevel() const;
    /// Stores the level plus one unless that passes `maxLevel`; answers whether it did. Coins are
    /// the caller's business.
    bool InscreaseLevel() const;
    /// For a prestige reset: the arena-size level when `resetLevelArea` is set, else 1.
    void Reset() const;

    /// The value at `level`, in single precision; scaled by the shape multiplier when
    /// `canMultiply` and `multiply` are both set.
    [[nodiscard]] float GetValueByLevel(int level, bool canMultiply) const;
    /// The value at the stored level, multiplier applied: what the play field reads.
    [[nodiscard]] float GetValue() const;
    [[nodiscard]] float GetValueMin() const;
    [[nodiscard]] float GetValueMax() const;

    /// The price of raising the stored level by one, in coins.
    [[nodiscard]] std::uint64_t GetCoins() const;
    /// The price of raising `level` by one: base price x level^2 x shape multiplier, wrapping.
    [[nodiscard]] std::uint64_t GetCoinsByLevel(int level) const;

    /// `number` as the shop shows it: short notation for multiplied rows, the row's numeric
    /// format otherwise; then the unit suffix.
    [[nodiscard]] std::string Display(float number) const;
    [[nodiscard]] std::string GetValueDisplay() const;
    [[nodiscard]] std::string GetValueMinDisplay() const;
    [[nodiscard]] std::string GetValueMaxDisplay() const;

    /// Row key, lower case.
    const std::string key;
    const Mode mode;
    const std::string displayValue;
    const std::string endSymbole;
    const std::shared_ptr<engine::Sprite> sprite;
    const std::string name;
    /// The last level whose value lies within the limit, at most 1000.
    const int maxLevel;
    const bool multiply;
    const std::uint64_t coins;
    const int daysUnlock;
    const bool resetLevelArea;

private:
    // Stored key of the level (the row key upper-cased); the store adds its suffix.
    const std::string _field;
    const float _start;
    const float _step;
};

} // namespace Brevane
