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
class PopupStatistics;

/// The popups, each a canvas root named after its class with the popup's component on it: a
/// dimmed full-screen backdrop and a centred panel. All are hidden when the scene loads; the
/// statistics screen, opened from the settings, sits above them.
class PopupLayout {
public:
    PopupLayout() = delete;

    static constexpr int SORTING_ORDER = 30;

    struct Popups {
        std::unique_ptr<engine::GameObject> alertRoot;
        std::unique_ptr<engine::GameObject> confirmationRoot;
        std::unique_ptr<engine::GameObject> settingRoot;
        std::unique_ptr<engine::GameObject> statisticsRoot;
        PopupAlert* popupAlert = nullptr;
        PopupConfirmation* popupConfirmation = nullptr;
        PopupSetting* popupSetting = nullptr;
        PopupStatistics* popupStatistics = nullptr;
    };

    [[nodiscard]] static Popups Build(Game& game);
};

} // namespace Brevane
