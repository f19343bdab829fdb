#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Brevane {

/// One prestige-reset row: a stored level, a measure of progress toward its next level and the
/// procedure that runs once the level was raised.
///
/// Like an upgrade row it holds no level in memory; the level lives in the saved progress store
/// under the row key upper-cased.
class ShopResetDB {
public:
    /// Everything a reset row is built from.
    struct Def {
        /// Row key, lower case ("area-size"); names the stored level and the icon.
        std::string key{};
        std::string name{};
        /// Value at level 1.
        float start = 1;
        /// Amount added per level.
        float step = 1;
        /// Highest value a level may reach.
        float limit = 1;
        /// Tint of the row in the shop.
        engine::Color color{};
        /// Progress toward the next level; 1 or more means earned.
        std::function<float()> cbPercentage{};
        /// Runs after the level has been raised.
        std::function<void()> cbOk{};
        /// Confirmation text shown before the reset.
        std::string popupDesc{};
        std::string help{};
        /// Unit suffix of displayed values.
        std::string endSymbole{};
        /// Numeric format of displayed values ("" for the general form).
        std::string displayValue{};
    };

    /// Loads the icon "Sprites/Shop/" + key (empty when missing) and computes `maxLevel`.
    explicit ShopResetDB(const Def& def);

    /// The stored level, at most `maxLevel` (a higher stored level stays stored but reads as
    /// `maxLevel`); 1 when none is stored.
    [[nodiscard]] int GetLevel() const;
    /// Stores the level plus one unless that passes `maxLevel`; answers whether it did.
    bool InscreaseLevel() const;
    /// Deletes the stored level, so that it reads 1.
    void Reset() const;

    /// start + step x (level - 1), in single precision.
    [[nodiscard]] float GetValueByLevel(int level) const;
    [[nodiscard]] float GetValue() const;
    [[nodiscard]] float GetValueMin() const;
    [[nodiscard]] float GetValueMax() const;

    /// `number` in the row's numeric format, then the unit suffix ("3x").
    [[nodiscard]] std::string Display(float number) const;
    [[nodiscard]] std::string GetValueDisplay() const;
    [[nodiscard]] std::string GetValueMinDisplay() const;
    [[nodiscard]] std::string GetValueMaxDisplay() const;

    /// Row key, lower case.
    const std::string key;
    const std::string popupDesc;
    const std::string displayValue;
    const std::string endSymbole;
    const std::shared_ptr<engine::Sprite> sprite;
    const std::string name;
    const engine::Color color;
    /// The last level whose value does not exceed the limit, at most 1000.
    const int maxLevel;
    const std::function<float()> cbPercentage;
    const std::function<void()> cbOk;
    const std::string help;

private:
    // Stored key of the level (the row key upper-cased); the store adds its suffix.
    const std::string _field;
    const float _start;
    const float _step;
};

} // namespace Brevane
