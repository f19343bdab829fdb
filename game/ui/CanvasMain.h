#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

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
/// ten times a second.
class CanvasMain : public engine::Component {
public:
    /// Seconds between two refreshes.
    static constexpr float REFRESH_PERIOD = 0.1f;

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
};

} // namespace Brevane
