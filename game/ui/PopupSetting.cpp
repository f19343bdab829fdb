/*
 * Shows the stored settings as tints, sliders and labels, and turns taps into changes of the
 * stores behind them. The popup is not the owner of a setting: a handler changes the store, then
 * the display is read back from it. UpdateIHM remembers what it drew in _shown, and Update
 * compares that with the stores to catch changes made elsewhere. Statistics, More and the save's
 * export and import run through callbacks that may be empty. An import ends in FinishImport, which
 * reports through the game's alert.
 */
#include "ui/PopupSetting.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "progress/DisplaySettings.h"
#include "progress/Volumes.h"
#include "services/hub/BVManager.h"
#include "services/i18n/I18nElement.h"
#include "services/stores/BVConfig.h"
#include "ui/PopupAlert.h"
#include "ui/PopupConfirmation.h"
#include "ui/SoundManager.h"

namespace Brevane {
namespace {

// Shows a toggle's state twice, by the colour of its image and by two child marks of which one is
// active. A part the button lacks is skipped.
void Tint(engine::Button* button, bool on)
{
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->color = on ? PopupSetting::COLOR_ON : PopupSetting::COLOR_OFF;
    }
    if (engine::GameObject* mark = button->gameObject().Find(PopupSetting::MARK_ON)) {
        mark->SetActive(on);
    }
    if (engine::GameObject* mark = button->gameObject().Find(PopupSetting::MARK_OFF)) {
        mark->SetActive(!on);
    }
}

} // namespace

std::string PopupSetting::DataPrivacyUrl()
{
    const GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    // Without a hub the default configuration supplies the page, so the button does not depend on
    // the hub being there.
    return hub != nullptr ? hub->config().DATA_PRIVACY_URL : GameUtils::BVConfig::Defaults().DATA_PRIVACY_URL;
}

void PopupSetting::Show()
{
    gameObject().SetActive(true);
    if (scrollList != nullptr) {
        scrollList->SetNormalizedPosition({0, 1});
    }
    if (buttonMore != nullptr) {
        // Awake has set this too, but a callback may have been set or removed since; each opening
        // reads it again.
        buttonMore->interactable = static_cast<bool>(onMore);
    }
    UpdateIHM();
    UpdateBackupButtons();
}

// Gathers the displayed settings in one value that can be compared whole. A setting left out here
// could change elsewhere without Update noticing.
PopupSetting::Shown PopupSetting::Stored()
{
    return {.particles = DataManager::GetShowParticles(),
            .soundEffect = DataManager::GetSoundEffect(),
            .soundMusic = DataManager::GetSoundMusic(),
            .reducedMotion = Comfort::ReducedMotion(),
            .feedbackNumbers = Comfort::GetFeedbackNumbers(),
            .effectsVolume = Volumes::Effects(),
            .musicVolume = Volumes::Music(),
            .notation = static_cast<int>(DisplaySettings::GetNotation()),
            .textSize = DisplaySettings::GetTextSize()};
}

void PopupSetting::Update()
{
    // While nothing has changed this costs the reads and one comparison; the tints, sliders and
    // labels are left alone.
    if (_shown != Stored()) {
        UpdateIHM();
    }
}

void PopupSetting::Hide() { gameObject().SetActive(false); }

void PopupSetting::UpdateIHM()
{
    const Shown stored = Stored();
    Tint(buttonParticles, stored.particles);
    Tint(buttonSoundEffect, stored.soundEffect);
    Tint(buttonSoundMusic, stored.soundMusic);
    Tint(buttonReducedMotion, stored.reducedMotion);
    Tint(buttonFeedbackNumbers, stored.feedbackNumbers);
    if (sliderEffects != nullptr) {
        sliderEffects->SetValue(stored.effectsVolume);
    }
    if (sliderMusic != nullptr) {
        sliderMusic->SetValue(stored.musicVolume);
    }
    UpdateReadingSettings();
    // Kept from the same reading that set the tints and sliders, so the next Update finds a
    // difference only if a store has changed since.
    _shown = stored;
}

void PopupSetting::UpdateReadingSettings()
{
    const auto label = [](engine::Button* button) {
        return button != nullptr ? button->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
    };
    if (engine::Text* text = label(buttonNotation)) {
        GameUtils::I18nElement::Show(*text, DisplaySettings::NotationLabel(DisplaySettings::GetNotation()));
    }
    if (engine::Text* text = label(buttonTextSize)) {
        // The size goes in as an argument, so one language key serves them all: a size of 120 puts
        // "120" in place of {0}.
        GameUtils::I18nElement::Show(*text, "Text size: {0}%", {std::to_string(DisplaySettings::GetTextSize())});
    }
}

void PopupSetting::WireReadingSettings()
{
    if (buttonNotation != nullptr) {
        buttonNotation->onClick.AddListener([this] {
            DisplaySettings::NextNotation();
            // Redraws the two labels only. _shown still holds the old notation, so the next Update
            // sees the difference and runs UpdateIHM once.
            UpdateReadingSettings();
        });
    }
    if (buttonTextSize != nullptr) {
        buttonTextSize->onClick.AddListener([this] {
            DisplaySettings::NextTextSize();
            UpdateReadingSettings();
        });
    }
}

void PopupSetting::OpenDataPrivacy()
{
    const std::string url = DataPrivacyUrl();
    if (url.empty()) {
        engine::Debug::LogWarning("[PopupSetting] this build has no data privacy page");
        return;
    }
    engine::Engine::Current().platform().OpenURL(url);
}

// Listeners are added here and not in Show: added at each opening they would pile up, and with two
// of them one tap would switch a toggle on and off again.
void PopupSetting::Awake()
{
    if (buttonClose != nullptr) {
        buttonClose->onClick.AddListener([this] { Hide(); });
    }
    if (buttonParticles != nullptr) {
        buttonParticles->onClick.AddListener([this] {
            DataManager::ToggleShowParticles();
            UpdateIHM();
        });
    }
    if (buttonDataPrivacy != nullptr) {
        buttonDataPrivacy->onClick.AddListener([this] { OpenDataPrivacy(); });
    }
    if (buttonSoundEffect != nullptr) {
        // The sound controller reads the stored toggle before every effect.
        buttonSoundEffect->onClick.AddListener([this] {
            DataManager::ToggleSoundEffect();
            UpdateIHM();
        });
    }
    if (buttonSoundMusic != nullptr) {
        buttonSoundMusic->onClick.AddListener([this] {
            DataManager::ToggleSoundMusic();
            UpdateIHM();
            // The music has to be told of the change, unlike the effects. Without a game or a
            // sound manager only the stored toggle changes.
            if (game && game->soundManager() != nullptr) {
                game->soundManager()->UpdateSound();
            }
        });
    }
    if (buttonMore != nullptr) {
        buttonMore->interactable = static_cast<bool>(onMore);
        buttonMore->onClick.AddListener([this] {
            // The listener reads the member at the tap, not a copy made at wiring, so a callback
            // set later works without wiring again.
            if (onMore) {
                onMore();
            }
        });
    }
    WireReadingSettings();
    WireStatistics();
    WireBackup();
    WireComfort();
    WireVolumes();
    UpdateIHM();
}

void PopupSetting::WireVolumes()
{
    // Wires one volume button. The step function and its signed count are captured by value,
    // because the listener outlives this call.
    const auto wire = [this](engine::Button* button, void (*step)(int), int steps) {
        if (button == nullptr) {
            return;
        }
        button->onClick.AddListener([this, step, steps] {
            // The store moves first; the slider and the sound manager are then updated from the
            // new volume.
            step(steps);
            UpdateIHM();
            if (game && game->soundManager() != nullptr) {
                game->soundManager()->UpdateSound();
            }
        });
    };
    wire(buttonEffectsDown, &Volumes::StepEffects, -1);
    wire(buttonEffectsUp, &Volumes::StepEffects, 1);
    wire(buttonMusicDown, &Volumes::StepMusic, -1);
    wire(buttonMusicUp, &Volumes::StepMusic, 1);
}

void PopupSetting::WireComfort()
{
    if (buttonReducedMotion != nullptr) {
        buttonReducedMotion->onClick.AddListener([this] {
            Comfort::ToggleReducedMotion();
            UpdateIHM();
        });
    }
    if (buttonFeedbackNumbers != nullptr) {
        buttonFeedbackNumbers->onClick.AddListener([this] {
            Comfort::ToggleFeedbackNumbers();
            UpdateIHM();
        });
    }
}

void PopupSetting::WireStatistics()
{
    if (buttonStatistics != nullptr) {
        buttonStatistics->onClick.AddListener([this] {
            if (onStatistics) {
                onStatistics();
            }
        });
    }
}

// Runs from Show as well as from the wiring, so a button whose callback was set after Awake
// becomes usable at the next opening.
void PopupSetting::UpdateBackupButtons()
{
    if (buttonExportSave != nullptr) {
        buttonExportSave->interactable = static_cast<bool>(onExportSave);
    }
    if (buttonImportSave != nullptr) {
        buttonImportSave->interactable = static_cast<bool>(onImportSave);
    }
}

void PopupSetting::WireBackup()
{
    UpdateBackupButtons();
    if (buttonExportSave != nullptr) {
        buttonExportSave->onClick.AddListener([this] {
            if (onExportSave) {
                // The result is kept because the popup hides either way, before the alert opens
                // with the success or the failure.
                const bool ok = onExportSave();
                Hide();
                if (!ok) {
                    ShowBackupResult("The save could not be exported.");
                } else {
                    // Both members are read after the export has run, so whatever the callback
                    // left in them is what the player sees.
                    ShowBackupResult(exportedMessage, {exportedTo});
                }
            }
        });
    }
    if (buttonImportSave != nullptr) {
        buttonImportSave->onClick.AddListener([this] { AskImport(); });
    }
}

// The import may be spread over several frames: the confirmation's OK runs `import`, that calls
// onImportSave, and the answer given to its callback reaches FinishImport.
void PopupSetting::AskImport()
{
    if (!onImportSave) {
        return;
    }
    // Holds the popup through a Ref instead of `this`, since OK may be pressed when the popup no
    // longer exists; the import is then dropped. The callback is checked again because it may have
    // been removed while the question was open.
    const auto import = [self = engine::Ref<PopupSetting>(this)] {
        PopupSetting* popup = self.get();
        if (popup == nullptr || !popup->onImportSave) {
            return;
        }
        // The answer may come frames later, when the popup may be gone.
        popup->onImportSave([self](const SaveBackup::Result& result) {
            if (PopupSetting* answered = self.get()) {
                answered->FinishImport(result);
            }
        });
    };
    if (game && game->popupConfirmation() != nullptr) {
        // The settings panel lies over the confirmation's.
        Hide();
        // Cancel never runs `import`, so declining leaves the progress as it was. With no
        // confirmation popup the branch below imports at once.
        game->popupConfirmation()->Show("Backup", "Replace your progress with this backup?", import);
    } else {
        import();
    }
}

void PopupSetting::FinishImport(const SaveBackup::Result& result)
{
    using Outcome = SaveBackup::Result::Outcome;
    // After a confirmation the panel is normally hidden already; on the direct path this is what
    // closes it before the alert opens.
    Hide();
    switch (result.outcome) {
    case Outcome::Refused:
        ShowBackupResult("This file cannot be used; your save is unchanged.");
        return;
    case Outcome::NotFound:
        ShowBackupResult("No backup was found beside the save.");
        return;
    // Unsaved counts as an import too: the progress has been replaced and only the writing is
    // outstanding, so both outcomes go on below.
    case Outcome::Done:
    case Outcome::Unsaved:
        break;
    }
    if (game) {
        // Reached only when the progress was replaced. A refused or missing backup has returned
        // above and leaves the game's status alone.
        game->SetStatus(Game::Status::Waiting);
    }
    ShowBackupResult(result.outcome == Outcome::Done
                         ? "The save was imported."
                         : "The save was imported, but it cannot be written yet; the game keeps trying.");
}

void PopupSetting::ShowBackupResult(const char* key, const std::vector<std::string>& arguments)
{
    // Without a game or its alert the result goes unreported, but the export or import itself
    // stands.
    if (game && game->popupAlert() != nullptr) {
        game->popupAlert()->Show("Backup", key, arguments);
    }
}

} // namespace Brevane
