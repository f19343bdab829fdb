#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

class CanvasMain;
class Game;

/// The HUD canvas `CanvasMain`, over the field and the menu. Its top band (`bandTop`, anchored to
/// the top edge) holds the settings button in the top-left corner, the level and the next level
/// on either side of the progress slider, the two coin counters below them and the multiplier
/// under those; the level-complete banner sits in the middle of the screen, hidden. The bottom
/// band of this canvas is left free for the timed boosts.
class HudLayout {
public:
    HudLayout() = delete;

    static constexpr int SORTING_ORDER = 10;
    /// Height of the top band, reference pixels; the menu leaves it uncovered.
    static constexpr float TOP_BAND_HEIGHT = 440;

    struct Hud {
        std::unique_ptr<engine::GameObject> root;
        CanvasMain* canvasMain = nullptr;
        /// The game's level-complete picture, hidden.
        engine::GameObject* levelComplete = nullptr;
    };

    [[nodiscard]] static Hud Build(Game& game);
};

} // namespace Brevane
