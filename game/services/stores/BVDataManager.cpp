/*
 * Keeps small settings in the key-value store inherited from ADataManager, with the default
 * supplied at the read rather than written up front. An entry nobody has set therefore stays
 * absent, and HasLanguage can tell an unset language from a chosen one. The exception is the
 * timestamp, which Awake writes so that GetDiffTimestamp has a fixed start to measure from.
 */
#include "services/stores/BVDataManager.h"

#include "engine/Engine.h"

namespace Brevane::GameUtils {

void BVDataManager::Awake()
{
    ADataManager::Awake();
    // The check keeps the first value: without it, each start would overwrite the timestamp and
    // the elapsed time would begin again at 0.
    if (!HasKey(TIMESTAMP)) {
        SetInt(TIMESTAMP, GetTimestamp());
    }
}

bool BVDataManager::GetVibration() const { return GetBool(VIBRATION, DEFAULT_VIBRATION == 1); }
bool BVDataManager::GetSoundEffect() const { return GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT == 1); }
bool BVDataManager::GetSoundMusic() const { return GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC == 1); }

void BVDataManager::Toggle(const char* key, int defaultValue) const
{
    // An absent key flips from its default, so the first ToggleSoundMusic (default 0) stores 1 and
    // the first ToggleVibration (default 1) stores 0. The default passed here must match the
    // getter's.
    SetInt(key, GetBool(key, defaultValue == 1) ? 0 : 1);
}

void BVDataManager::ToggleVibration() const { Toggle(VIBRATION, DEFAULT_VIBRATION); }
void BVDataManager::ToggleSoundEffect() const { Toggle(SOUNDEFFECT, DEFAULT_SOUNDEFFECT); }
void BVDataManager::ToggleSoundMusic() const { Toggle(SOUNDMUSIC, DEFAULT_SOUNDMUSIC); }

std::string BVDataManager::GetLanguage() const { return GetString(LANGUAGE, DEFAULT_LANGUAGE); }
void BVDataManager::SetLanguage(const std::string& language) const { SetString(LANGUAGE, language); }
bool BVDataManager::HasLanguage() const { return HasKey(LANGUAGE); }

bool BVDataManager::GetGdprAds() const { return GetBool(GDPR_ADS, true); }
bool BVDataManager::GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }
bool BVDataManager::GetGdprValidate() const { return GetBool(GDPR_VALIDATE, false); }
void BVDataManager::SetGdprAds(bool consent) const { SetBool(GDPR_ADS, consent); }
void BVDataManager::SetGdprAnalytics(bool consent) const { SetBool(GDPR_ANALYTICS, consent); }
void BVDataManager::SetGdprValidate() const { SetBool(GDPR_VALIDATE, true); }

int BVDataManager::GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }
void BVDataManager::IncrementRewardedsNb() const { SetInt(REWARDEDS_NB, GetRewardedsNb() + 1); }

std::string BVDataManager::GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
void BVDataManager::SetAdvertisingId(const std::string& id) const { SetString(ADVERTISING_ID, id); }

int BVDataManager::GetTimestamp()
{
    // Stored as a 32-bit int, like every counter of the preference store.
    return static_cast<int>(engine::Engine::Current().platform().UnixTime());
}

// Stored 1000 and now 1600 gives 600. With no stored timestamp the current time stands in, so the
// result is about 0. A clock set back before the stored time gives a negative number.
int BVDataManager::GetDiffTimestamp() const { return GetTimestamp() - GetInt(TIMESTAMP, GetTimestamp()); }

} // namespace Brevane::GameUtils
