#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Brevane {

/// The daily gift: on the first start of the game on a new calendar date, a panel offers 5 % of
/// the coins earned since the block shape last changed; its button closes it and pays the gift.
/// The gift lives in memory only; the stored last day of play makes it once a day.
class PopupDay : public engine::Component {
public:
    // Scene references, set by the scene builder.
    /// Shown to offer the gift, hidden once it is collected; hidden when the scene loads.
    engine::Image* panel = nullptr;
    /// Collects the gift.
    engine::Button* button = nullptr;
    /// The gift in short notation.
    engine::Text* text = nullptr;

    /// The gift granted at this start; 0 when none.
    [[nodiscard]] std::uint64_t coins() const { return _coins; }

    void Start() override;

private:
    void Collect();

    std::uint64_t _coins = 0;
};

} // namespace Brevane
