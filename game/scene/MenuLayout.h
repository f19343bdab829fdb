#pragma once

#include <memory>

namespace engine {
class GameObject;
class ScrollRect;
} // namespace engine

namespace Brevane {

class CanvasMenu;
class Game;

/// The menu canvas `CanvasMenu` and its row templates. Under the HUD's top band: a header, the
/// scroll list `scrollMenu` (rows `CanvasMenu::HEIGHT_ITEM` high in `content`) and the bottom band
/// `bandBottom` (anchored to the bottom edge) with the play button on its right half; the left
/// half (x 0 to 621 of the 1242 reference) is left free for the bonus button.
class MenuLayout {
public:
    MenuLayout() = delete;

    static constexpr int SORTING_ORDER = 20;
    static constexpr float HEADER_HEIGHT = 170;
    static constexpr float BOTTOM_BAND_HEIGHT = 380;
    /// A row card inside its 320-pixel slot, reference pixels.
    static constexpr float ROW_WIDTH = 1182;
    static constexpr float ROW_HEIGHT = 300;

    struct Menu {
        std::unique_ptr<engine::GameObject> root;
        CanvasMenu* canvasMenu = nullptr;
        engine::ScrollRect* scrollMenu = nullptr;
    };

    [[nodiscard]] static Menu Build(Game& game);
    /// Registers "Prefabs/Shop/ShopItem" and "Prefabs/Shop/ShopItemReset".
    static void RegisterTemplates();
};

} // namespace Brevane
