#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine

namespace Brevane {

class Game;

/// The overlay over the field and the menu: the level and the next level on either side of the
/// progress slider, the coin balance and the lifetime total (both with the coins of the level in
/// progress), the multiplier of the running boosts and the settings button. It only reads state,
/// ten times a second; the coin counters every frame, ticking to each new amount.
class CanvasMain : public engine::Component {
public:
    /// Seconds between two refreshes.
    static constexpr float REFRESH_PERIOD = 0.1f;
    /// Seconds a coin counter takes to tick to a new amount, up or down.
    static constexpr float TICK_SECONDS = 0.2f;

    engine::Ref<Game> game;
    engine::Text* textLevel = nullptr;
    engine::Text* textNextLevel = nullptr;
    engine::Text* textCoins = nullptr;
    engine::Text* textCoinsTotal = nullptr;
    engine::Text* tMultiplicator = nullptr;
    /// Progress of the level, 0 to 1.
    engine::Slider* slider = nullptr;
    engine::Button* buttonSetting = nullptr;

    /// One refresh; the component schedules it itself.
    void UpdateIHM();
    /// Sets the progress slider to `scale` clamped to 0..1.
    void ScaleProgession(float scale);

    void Start() override;
    void Update() override;

private:
    /// An amount shown on its way to the latest one.
    struct Ticker {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::uint64_t shown = 0;
        float elapsed = 0;
        bool started = false;

        /// Moves the shown amount `dt` seconds on towards `target`; whether it changed.
        bool Step(std::uint64_t target, float dt);
    };

    Ticker _coins;
    Ticker _coinsTotal;
};

} // namespace Brevane
