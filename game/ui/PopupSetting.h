#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "progress/SaveBackup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Slider;
} // namespace engine

namespace Brevane {

class Game;

/// The settings panel: on/off buttons for particles, sound effects and music, the data privacy
/// page, the services settings and a close button. The settings themselves live in the saved
/// progress store; each toggle button's own image is tinted `COLOR_ON` or `COLOR_OFF`.
class PopupSetting : public engine::Component {
public:
    /// Tint of a toggle button whose setting is on.
    static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
    /// Tint of a toggle button whose setting is off.
    static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};

    /// Reaches the game's sound controller.
    engine::Ref<Game> game;
    engine::Button* buttonClose = nullptr;
    /// The list of settings under the title, which scrolls when it is taller than the panel; it
    /// opens at its top.
    engine::ScrollRect* scrollList = nullptr;
    engine::Button* buttonParticles = nullptr;
    engine::Button* buttonDataPrivacy = nullptr;
    engine::Button* buttonSoundEffect = nullptr;
    engine::Button* buttonSoundMusic = nullptr;
    /// Opens the services settings panel through `onMore`; not interactable while there is none.
    engine::Button* buttonMore = nullptr;
    /// Opens the services settings panel; wired by the scene.
    std::function<void()> onMore;
    /// Cycle the notation of large amounts and the text size; each label names its setting.
    engine::Button* buttonNotation = nullptr;
    engine::Button* buttonTextSize = nullptr;
    /// Opens the statistics screen through `onStatistics`.
    engine::Button* buttonStatistics = nullptr;
    /// Opens the statistics screen; wired by the scene.
    std::function<void()> onStatistics;
    /// Back up the save and restore it, through `onExportSave` and `onImportSave`; not
    /// interactable while there is none.
    engine::Button* buttonExportSave = nullptr;
    engine::Button* buttonImportSave = nullptr;
    /// Wired by the front end, which knows where a backup goes. The export answers whether it
    /// succeeded (and logs why not); the player is then told `exportedMessage`, a language key
    /// whose placeholder {0} is filled with `exportedTo` (where the file went). The import runs once the player has
    /// confirmed it, and may finish later (a browser asks for the file first): it calls its
    /// argument once with the import's result, or never when the player gave no file. An import
    /// that replaced the save, written or not yet, sends the game back to the menu, which then
    /// shows the imported save.
    std::function<bool()> onExportSave;
    std::function<void(std::function<void(const SaveBackup::Result& result)> done)> onImportSave;
    const char* exportedMessage = "The save was exported to {0}";
    std::string exportedTo;
    /// The comfort toggles: reduced motion and the feedback numbers.
    engine::Button* buttonReducedMotion = nullptr;
    engine::Button* buttonFeedbackNumbers = nullptr;
    /// Names of the two texts under a toggle button that say its state in words ("ON", "OFF", in
    /// the current language); the one that holds is shown, so that the state is never told by
    /// its tint alone.
    static constexpr const char* MARK_ON = "stateOn";
    static constexpr const char* MARK_OFF = "stateOff";
    /// The volumes of the effects and the music (0 to 1), each with a step down and a step up.
    engine::Slider* sliderEffects = nullptr;
    engine::Slider* sliderMusic = nullptr;
    engine::Button* buttonEffectsDown = nullptr;
    engine::Button* buttonEffectsUp = nullptr;
    engine::Button* buttonMusicDown = nullptr;
    engine::Button* buttonMusicUp = nullptr;

    /// The data privacy page: the build setting of the services hub's configuration.
    [[nodiscard]] static std::string DataPrivacyUrl();

    /// Shows the panel with the stored settings.
    void Show();
    void Hide();
    /// Tints the toggle buttons, sets their state marks and the volume bars from the stored
    /// settings.
    void UpdateIHM();

    /// Wires the buttons, the first time the panel is shown.
    void Awake() override;
    /// Keeps the tints on the stored settings while shown: the services panel opened above it
    /// toggles the same music and sound entries. The panel is redrawn only when one changed.
    void Update() override;

private:
    /// The stored settings the panel shows.
    struct Shown {
        bool particles = false;
        bool soundEffect = false;
        bool soundMusic = false;
        bool reducedMotion = false;
        bool feedbackNumbers = false;
        float effectsVolume = 0;
        float musicVolume = 0;
        int notation = 0;
        int textSize = 0;
        bool operator==(const Shown&) const = default;
    };
    [[nodiscard]] static Shown Stored();

    void OpenDataPrivacy();
    void WireReadingSettings();
    void UpdateReadingSettings();
    void WireStatistics();
    void WireBackup();
    void WireComfort();
    void WireVolumes();
    void UpdateBackupButtons();
    /// Tells the player how a backup went, in the current language, in the alert (the panel is
    /// hidden first, as the alert shares its layer).
    void ShowBackupResult(const char* key, const std::vector<std::string>& arguments = {});
    /// Asks the player to confirm, then imports through `onImportSave`.
    void AskImport();
    void FinishImport(const SaveBackup::Result& result);

    /// What the panel shows now; none before it is first drawn.
    std::optional<Shown> _shown;
};

} // namespace Brevane
