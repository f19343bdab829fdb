#pragma once

#include "engine/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace Brevane {

/// The shop rows' icons, painted in code so that each says what it upgrades: a ball with a plus,
/// a ball with speed streaks, a clock for the spawn interval, a block with a coin, a finger, a
/// rotating arrow, gems, a red ball, a rocket, the arena ring, block shapes.
class ShopIcons {
public:
    ShopIcons() = delete;

    /// Side of an icon's square texture, pixels.
    static constexpr int PIXELS = 128;
    /// The row keys with an icon: the thirteen upgrades, then the two resets.
    static constexpr std::array<std::string_view, 15> KEYS{
        "balls-nb",       "blocks-health", "finger-power",   "balls-power", "balls-speed",
        "balls-spawn",    "finger-size",   "rotation-speed", "area-speed",  "diamond-nb",
        "diamond-dollar", "ballsred-nb",   "rocket-nb",      "area-size",   "blocks-shape"};

    /// Paints every icon not registered yet and registers it under "Sprites/Shop/" + key. The
    /// catalogue rows load their icons when the progress store is first used, so this runs before
    /// that.
    static void RegisterAll();
    /// The icon of `key` freshly painted; empty for a key without one.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Paint(std::string_view key);
};

} // namespace Brevane
