#pragma once

#include "progress/BulkPurchase.h"
#include "services/hub/BVBehaviour.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Brevane {

class ShopDB;

/// One upgrade row of the shop: name, icon, the values at level 1, now and after the purchase on
/// offer ("7 → 8") and at the last level, the price and number of the levels on offer, a buy button and a button that
/// gives the next level for a rewarded video. It refreshes itself every 0.2 s for as long as it lives.
class ShopItem : public BVBehaviour {
public:
    /// Seconds between two refreshes.
    static constexpr float REFRESH_PERIOD = 0.2f;
    /// The buy button's child text that says how many levels it buys ("+10").
    static constexpr const char* LEVELS_NAME = "textLevels";

    engine::Text* textName = nullptr;
    engine::Text* textMin = nullptr;
    engine::Text* textMax = nullptr;
    engine::Text* textValue = nullptr;
    /// Price of what the buy button takes under the menu's bulk switch.
    engine::Text* textCoins = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* image = nullptr;
    /// Buys the next level, or under the menu's bulk switch up to ten or as many as the balance
    /// allows, for coins.
    engine::Button* button = nullptr;
    /// Gives the next level for a rewarded video watched to the end.
    engine::Button* buttonVideo = nullptr;

    /// Binds the row to its catalogue row and starts its refreshes.
    void AddValues(const ShopDB& db);
    /// The minimum and maximum texts and the slider's range (low to high whichever way the
    /// value grows).
    void UpdateValues();
    void UpdateIHM();
    void OnClick();
    void OnClickVideo();

    [[nodiscard]] const ShopDB* db() const { return _db; }

    void Start() override;

private:
    /// The menu's bulk switch; ×1 outside a scene with a menu.
    [[nodiscard]] BulkPurchase::Mode BulkMode() const;

    const ShopDB* _db = nullptr;
};

} // namespace Brevane
