#pragma once

#include <memory>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Brevane {

class BonusBooster;
class BonusTimer;
class ButtonBonus;
class PopupDay;

/// The bonuses' widgets as the scene holds them: the coin timer (left) and the booster (right)
/// in the HUD's bottom band, the level-end bonus button in the left half of the menu's bottom
/// band, and the daily gift popup on a canvas of its own. Layout in reference pixels (1242 wide);
/// the bands hang from the screen's bottom edge whatever its height.
class BonusLayout {
public:
    /// Sort order of the daily gift's canvas: over the menu and its popups.
    static constexpr int POPUP_DAY_SORTING_ORDER = 35;
    /// Heights of the bottom bands of the HUD and of the menu.
    static constexpr float HUD_BAND_HEIGHT = 360;
    static constexpr float MENU_BAND_HEIGHT = 380;

    /// What the builder made, for the scene to wire.
    struct Widgets {
        BonusBooster* bonusBooster = nullptr;
        BonusTimer* bonusTimer = nullptr;
        ButtonBonus* buttonBonus = nullptr;
        /// The level-end bonus button, which is also the menu's own `bBonus`.
        engine::Button* bBonus = nullptr;
        PopupDay* popupDay = nullptr;
        /// The daily gift's root object ("PopupDay"), its panel hidden, for the scene to add.
        std::unique_ptr<engine::GameObject> popupDayRoot;
    };

    /// Adds the bonuses' widgets under the HUD's root (`canvasMain`) and the menu's root
    /// (`canvasMenu`), before they join the scene, and builds the daily gift's root.
    static Widgets Build(engine::GameObject& canvasMain, engine::GameObject& canvasMenu);
};

} // namespace Brevane
