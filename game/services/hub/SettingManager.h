#pragma once

#include "engine/Color.h"
#include "services/hub/BaseManager.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class GameObject;
} // namespace engine

namespace Brevane::GameUtils {

class BVDataManager;
class I18nManager;

/// The services layer's own settings panel, a hidden object under the hub until `Show()`.
///
/// It holds toggle buttons for sound effects, music and vibration, each present only when the
/// configuration enables the feature and tinted to show the stored flag; a language button,
/// present only when more than one language is loaded, that cycles the language and shows its
/// flag; a privacy button; and a close button. The sound toggles are the very entries of the
/// game's own settings, so a change here shows in the game's settings popup and the other way
/// round. The buttons are wired once, when the panel first starts.
class SettingManager : public BaseManager {
public:
    /// Tint of a toggle that is on, and of one that is off.
    static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
    static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
    /// The vibration button's confirmation pulse: throttle in seconds of game time, and key.
    static constexpr float VIBRATION_DELTA = 0.03f;

    // Widgets, set by the scene; each is an object of the panel named after its field.
    engine::Button* bClose = nullptr;
    engine::Button* bDataPrivacy = nullptr;
    engine::Button* bSoundEffect = nullptr;
    engine::Button* bSoundMusic = nullptr;
    engine::Button* bVibration = nullptr;
    /// The group holding the toggle and language buttons; hidden when none of them is shown.
    engine::GameObject* panelBts = nullptr;
    /// The panel's content.
    engine::GameObject* content = nullptr;
    /// Cycles the language; its image shows the current language's flag.
    engine::Button* bLang = nullptr;
    /// The current language's flag on the language button; the button's own image when unset.
    engine::Image* flag = nullptr;

    /// The services sound manager's `CheckStartStopMusic()`, run after the music toggle. Wired by
    /// the scene until the hub carries that manager; nothing runs while empty.
    std::function<void()> checkStartStopMusic;
    /// The vibration service's `LightImpact(delta, key)`, run after the vibration toggle (it
    /// vibrates only when vibration is now on). Wired like `checkStartStopMusic`.
    std::function<void(float delta, const std::string& key)> lightImpact;

    /// Makes the panel visible.
    void Show();
    /// Re-tints the toggle buttons of the enabled features from the stored flags; buttons of
    /// disabled features are left as they are.
    void UpdateIHM();

    /// The creation step: shows only the toggles of the enabled features and hides the language
    /// button.
    void Awake() override;
    /// Shows the language button when there is a choice, shows `panelBts` when it holds a shown
    /// button, wires every button and tints the toggles.
    void Start() override;

private:
    [[nodiscard]] BVDataManager* data() const;
    [[nodiscard]] bool HasWidgets() const;
    void ShowLanguageButton();
    void ShowFlag(const I18nManager& i18n);
    void OnClickLanguage();
    void OnClickDataPrivacy();
    void OnClickSoundEffect();
    void OnClickSoundMusic();
    void OnClickVibration();
};

} // namespace Brevane::GameUtils
