#pragma once

namespace engine {
class GameObject;
}

namespace Brevane {

namespace GameUtils {
class SettingManager;
}

/// The services settings panel as the scene holds it: a hidden full-screen overlay under the
/// hub (sort order 80) with a dimmed backdrop and a centred panel of four toggle-sized buttons
/// (sound effects, music, vibration, language), a privacy button and a close button. Every label
/// translates itself.
class SettingsLayout {
public:
    static constexpr int SORTING_ORDER = 80;

    /// Builds the panel as a hidden child "SettingManager" of `hub` and returns its manager, its
    /// widgets set.
    static GameUtils::SettingManager* Build(engine::GameObject& hub);
};

} // namespace Brevane
