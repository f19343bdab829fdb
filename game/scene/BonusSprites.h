#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace Brevane {

/// The bonuses' pictures, painted in code and registered under "Sprites/Bonus/...": panels and
/// buttons (white, so widgets tint them) and coloured icons.
class BonusSprites {
public:
    /// A white rectangle with rounded corners, for a widget of `width` × `height` reference pixels
    /// whose corners round by `cornerRadius`.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Panel(int width, int height, int cornerRadius);
    /// A lightning bolt: the booster.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Bolt();
    /// A clock face: the coin timer's indicator.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Clock();
    /// A gold coin: the coin timer's button.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Coin();
    /// A wrapped present: the daily gift.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Gift();
    /// A video camera on a white disc: the badge of the buttons that play a rewarded video.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> VideoBadge();
};

} // namespace Brevane
