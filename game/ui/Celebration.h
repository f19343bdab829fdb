#pragma once

#include "engine/Vector2.h"

#include <string>

namespace engine {
class RectTransform;
}

namespace Brevane {

/// The moments that answer what the player gains or spends off the field, each in a few senses at
/// once (the coin counter ticks to the new balance by itself):
/// - a purchase: coins fly from the counter to the button that bought, which gives a short pop;
/// - the daily gift: coins fly from its button to the counter, with the reward's sound;
/// - a reset, after its confirmation: confetti, the winning sound, a word on what it gave and a
///   heavy impact felt on a phone;
/// - a won level (its card is `ResultsCard`): a success felt on a phone.
/// Nothing flies, pops or falls under reduced motion; the sounds and words stay.
class Celebration {
public:
    Celebration() = delete;

    /// Coins in each flight of a purchase and of the gift.
    static constexpr int PURCHASE_COINS = 3;
    static constexpr int GIFT_COINS = 8;
    /// The words of the two resets' ceremonies.
    static constexpr const char* ARENA_RESET = "A larger arena!";
    static constexpr const char* SHAPE_RESET = "A new block shape!";

    static void Purchase(engine::RectTransform* button);
    static void Gift(const engine::RectTransform* button);
    /// `key` is the reset row's key ("area-size" or "blocks-shape").
    static void Reset(const std::string& key);
    /// A won level's moment beyond its card: a success felt on a phone that vibrates.
    static void Win();

    /// The centre of `rect` in reference pixels from the screen's bottom left.
    [[nodiscard]] static engine::Vector2 ReferenceCentre(const engine::RectTransform& rect);
};

} // namespace Brevane
