#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

/// The feedback drawn over the field: a canvas root "FloatingNumbers" with the pool of "+N"
/// texts, all hidden, and the first level's hint "Tap the blocks!"; a canvas root "ResultsCard"
/// with the won level's card under the level-complete banner (the count-up of its coins) and its
/// stars; a canvas root "CoinFlights" with the pool of coins that fly to and from the coin
/// counter; a canvas root "Confetti" with its pieces; a canvas root "Toast" with the short
/// messages' panel.
class FeedbackLayout {
public:
    FeedbackLayout() = delete;

    /// Over the field, under the play screen's band and everything else.
    static constexpr int SORTING_ORDER = 5;
    /// Over the play screen's banner, under the coins and the menu.
    static constexpr int CARD_SORTING_ORDER = 12;
    /// Over the play screen's band, where the coins land, and under the menu.
    static constexpr int COINS_SORTING_ORDER = 15;
    /// Over the popups, under the services' settings panel.
    static constexpr int CONFETTI_SORTING_ORDER = 58;
    static constexpr int TOAST_SORTING_ORDER = 60;

    struct Roots {
        std::unique_ptr<engine::GameObject> numbers;
        std::unique_ptr<engine::GameObject> card;
        std::unique_ptr<engine::GameObject> coins;
        std::unique_ptr<engine::GameObject> confetti;
        std::unique_ptr<engine::GameObject> toast;
    };

    [[nodiscard]] static Roots Build();
};

} // namespace Brevane
