#include "services/hub/SettingManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/ads/AdsManager.h"
#include "services/hub/BVManager.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/I18nResourcesManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

#include <cassert>

namespace Brevane::GameUtils {
namespace {

bool IsShown(const engine::Button* button) { return button->gameObject().activeSelf(); }

void Tint(const engine::Button* button, bool on)
{
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->color = on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF;
    }
}

} // namespace

bool SettingManager::HasWidgets() const
{
    return bClose != nullptr && bDataPrivacy != nullptr && bSoundEffect != nullptr && bSoundMusic != nullptr &&
           bVibration != nullptr && panelBts != nullptr && bLang != nullptr;
}

BVDataManager* SettingManager::data() const
{
    BVManager* hub = bvManager();
    BVDataManager* store = hub != nullptr ? hub->dataManager() : nullptr;
    assert(store != nullptr && "the settings panel needs the hub's services store");
    return store;
}

void SettingManager::Show()
{
    gameObject().SetActive(true);
    // The game's own settings popup toggles the same entries while this panel is hidden.
    UpdateIHM();
}

void SettingManager::Awake()
{
    BaseManager::Awake();
    assert(HasWidgets() && "the settings panel's widgets are set by the scene");
    if (!HasWidgets()) {
        return;
    }
    bSoundEffect->gameObject().SetActive(config().SoundEffect);
    bSoundMusic->gameObject().SetActive(config().SoundMusic);
    bVibration->gameObject().SetActive(config().Vibration);
    bLang->gameObject().SetActive(false);
}

void SettingManager::Start()
{
    if (!HasWidgets()) {
        return;
    }
    ShowLanguageButton();
    panelBts->SetActive(IsShown(bSoundEffect) || IsShown(bSoundMusic) || IsShown(bVibration) || IsShown(bLang));

    bClose->onClick.AddListener([this] { gameObject().SetActive(false); });
    bDataPrivacy->onClick.AddListener([this] { OnClickDataPrivacy(); });
    bSoundEffect->onClick.AddListener([this] { OnClickSoundEffect(); });
    bSoundMusic->onClick.AddListener([this] { OnClickSoundMusic(); });
    bVibration->onClick.AddListener([this] { OnClickVibration(); });
    UpdateIHM();
}

void SettingManager::ShowLanguageButton()
{
    const I18nManager* i18n = bvManager() != nullptr ? bvManager()->i18nManager() : nullptr;
    if (i18n == nullptr || i18n->i18NResourcesManager == nullptr || i18n->i18NResourcesManager->i18ns.size() <= 1) {
        return;
    }
    bLang->gameObject().SetActive(true);
    ShowFlag(*i18n);
    bLang->onClick.AddListener([this] { OnClickLanguage(); });
}

void SettingManager::OnClickLanguage()
{
    I18nManager* i18n = bvManager() != nullptr ? bvManager()->i18nManager() : nullptr;
    if (i18n == nullptr) {
        return;
    }
    i18n->NextLanguages();
    ShowFlag(*i18n);
}

void SettingManager::ShowFlag(const I18nManager& i18n)
{
    if (engine::Image* image = flag != nullptr ? flag : bLang->gameObject().GetComponent<engine::Image>()) {
        image->sprite = i18n.GetCurrentStrite();
    }
}

void SettingManager::OnClickDataPrivacy()
{
    if (AdsManager* ads = bvManager() != nullptr ? bvManager()->adsManager() : nullptr) {
        ads->DisplayGDPR();
    }
}

void SettingManager::OnClickSoundEffect()
{
    if (const BVDataManager* store = data()) {
        store->ToggleSoundEffect();
    }
    UpdateIHM();
}

void SettingManager::OnClickSoundMusic()
{
    if (const BVDataManager* store = data()) {
        store->ToggleSoundMusic();
    }
    if (checkStartStopMusic) {
        checkStartStopMusic();
    }
    UpdateIHM();
}

void SettingManager::OnClickVibration()
{
    if (const BVDataManager* store = data()) {
        store->ToggleVibration();
    }
    if (lightImpact) {
        lightImpact(VIBRATION_DELTA, "");
    }
    UpdateIHM();
}

void SettingManager::UpdateIHM()
{
    const BVDataManager* store = data();
    if (!HasWidgets() || store == nullptr) {
        return;
    }
    if (config().SoundEffect) {
        Tint(bSoundEffect, store->GetSoundEffect());
    }
    if (config().SoundMusic) {
        Tint(bSoundMusic, store->GetSoundMusic());
    }
    if (config().Vibration) {
        Tint(bVibration, store->GetVibration());
    }
}

} // namespace Brevane::GameUtils
