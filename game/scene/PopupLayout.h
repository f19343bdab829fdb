#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Brevane {

class Game;
class PopupAlert;
class PopupConfirmation;
class PopupSetting;

/// The three popups, each a canvas root named after its class with the popup's component on it:
/// a dimmed full-screen backdrop and a centred panel. All three are hidden when the scene loads.
class PopupLayout {
public:
    PopupLayout() = delete;

    static constexpr int SORTING_ORDER = 30;

    struct Popups {
        std::unique_ptr<engine::GameObject> alertRoot;
        std::unique_ptr<engine::GameObject> confirmationRoot;
        std::unique_ptr<engine::GameObject> settingRoot;
        PopupAlert* popupAlert = nullptr;
        PopupConfirmation* popupConfirmation = nullptr;
        PopupSetting* popupSetting = nullptr;
    };

    [[nodiscard]] static Popups Build(Game& game);
};

} // namespace Brevane
