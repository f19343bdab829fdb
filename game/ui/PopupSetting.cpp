#include "ui/PopupSetting.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "services/BVConfig.h"
#include "services/BVManager.h"
#include "services/I18nManager.h"
#include "ui/PopupAlert.h"
#include "ui/SoundManager.h"

namespace Brevane {
namespace {

void Tint(engine::Button* button, bool on)
{
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->color = on ? PopupSetting::COLOR_ON : PopupSetting::COLOR_OFF;
    }
}

} // namespace

std::string PopupSetting::DataPrivacyUrl()
{
    const GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    return hub != nullptr ? hub->config().DATA_PRIVACY_URL : GameUtils::BVConfig::Defaults().DATA_PRIVACY_URL;
}

void PopupSetting::Show()
{
    gameObject().SetActive(true);
    if (buttonMore != nullptr) {
        buttonMore->interactable = static_cast<bool>(onMore);
    }
    UpdateBackupButtons();
}

void PopupSetting::Hide() { gameObject().SetActive(false); }

void PopupSetting::UpdateIHM()
{
    Tint(buttonParticles, DataManager::GetShowParticles());
    Tint(buttonSoundEffect, DataManager::GetSoundEffect());
    Tint(buttonSoundMusic, DataManager::GetSoundMusic());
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
            if (game && game->soundManager() != nullptr) {
                game->soundManager()->UpdateSound();
            }
        });
    }
    if (buttonMore != nullptr) {
        buttonMore->interactable = static_cast<bool>(onMore);
        buttonMore->onClick.AddListener([this] {
            if (onMore) {
                onMore();
            }
        });
    }
    WireStatistics();
    WireBackup();
    UpdateIHM();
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
                const bool ok = onExportSave();
                Hide();
                ShowBackupResult(ok ? "The save was exported to the data folder." : "The save could not be exported.");
            }
        });
    }
    if (buttonImportSave != nullptr) {
        buttonImportSave->onClick.AddListener([this] {
            if (!onImportSave) {
                return;
            }
            const bool ok = onImportSave();
            Hide();
            if (!ok) {
                ShowBackupResult("This file cannot be used; your save is unchanged.");
                return;
            }
            if (game) {
                game->SetStatus(Game::Status::Waiting);
            }
            ShowBackupResult("The save was imported.");
        });
    }
}

void PopupSetting::ShowBackupResult(const char* message)
{
    const GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    const GameUtils::I18nManager* i18n = hub != nullptr ? hub->i18nManager() : nullptr;
    const auto translate = [i18n](const std::string& key) { return i18n != nullptr ? i18n->GetString(key) : key; };
    if (game && game->popupAlert() != nullptr) {
        game->popupAlert()->Show(translate("Backup"), translate(message));
    }
}

} // namespace Brevane
