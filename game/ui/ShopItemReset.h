#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Brevane {

class Game;
class ShopResetDB;

/// One prestige-reset row of the shop, tinted with its reset's colour: name, icon, the values at
/// level 1, now and at the last level, a second bar with the progress toward the next reset, the
/// reset button (after a confirmation) and a help button. It refreshes itself every 0.2 s.
class ShopItemReset : public engine::Component {
public:
    /// Seconds between two refreshes.
    static constexpr float REFRESH_PERIOD = 0.2f;

    /// Set by the menu when the row is created.
    engine::Ref<Game> game;
    engine::Text* textName = nullptr;
    engine::Text* textMin = nullptr;
    engine::Text* textMax = nullptr;
    engine::Text* textValue = nullptr;
    engine::Slider* slider = nullptr;
    /// Progress toward the next reset; 1 means it is available.
    engine::Slider* sliderNext = nullptr;
    engine::Image* sliderFill = nullptr;
    engine::Image* sliderNextFill = nullptr;
    engine::Image* image = nullptr;
    /// Runs the reset after a confirmation; interactable while the reset is available.
    engine::Button* button = nullptr;
    engine::Button* buttonHelp = nullptr;

    /// Binds the row to its reset row, tints it and starts its refreshes.
    void AddValues(const ShopResetDB& db);
    /// The button takes the reset's colour as its normal, highlighted and (half transparent)
    /// pressed colours; both bar fills take it too.
    void InitColors();
    void UpdateIHM();
    void OnClick();
    void OnClickHelp();

    [[nodiscard]] const ShopResetDB* db() const { return _db; }

    void Start() override;

private:
    const ShopResetDB* _db = nullptr;
};

} // namespace Brevane
