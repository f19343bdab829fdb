#include "services/hub/BVManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Template.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GdprManager.h"
#include "services/ads/MmpManager.h"
#include "services/analytics/ABTestingManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RequestManager.h"
#include "services/hub/RateManager.h"
#include "services/hub/SettingManager.h"
#include "services/hub/SocialManager.h"
#include "services/i18n/I18nManager.h"
#include "services/sound/SoundManager.h"
#include "services/sound/VibrationManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

#include <cassert>

namespace Brevane::GameUtils {

engine::Ref<BVManager> BVManager::instance;

const BVConfig& BVManager::config() const { return bvConfig ? *bvConfig : BVConfig::Defaults(); }

template <class T>
T* BVManager::FindManager(bool includeInactive) const
{
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

void BVManager::Awake()
{
    if (instance && instance.get() != this) {
        // Taken out of the scene at once, so none of this hub's managers wakes up or starts.
        engine::DetachAndDestroy(&gameObject());
        return;
    }
    instance = this;
    BaseManager::Awake();
    assert(gameObject().parent() == nullptr && "the hub must sit on a root object");
    if (gameObject().parent() == nullptr) {
        engine::DontDestroyOnLoad(&gameObject());
    }
    if (!bvConfig) {
        bvConfig = BVConfig::Create();
    }

    // Searched in this order: data, A/B, ads, analytics, social SDK, consent, language,
    // attribution, rate popup, requests, settings panel, sound, vibration. Only the settings
    // panel is found while inactive.
    _dataManager = FindManager<BVDataManager>(false);
    _abTestingManager = FindManager<ABTestingManager>(false);
    _adsManager = FindManager<AdsManager>(false);
    _analyticsManager = FindManager<AnalyticsManager>(false);
    _socialManager = FindManager<SocialManager>(false);
    _gdprManager = FindManager<GdprManager>(false);
    _i18nManager = FindManager<I18nManager>(false);
    _mmpManager = FindManager<MmpManager>(false);
    _rateManager = FindManager<RateManager>(false);
    _requestManager = FindManager<RequestManager>(false);
    _settingManager = FindManager<SettingManager>(true);
    _soundManager = FindManager<SoundManager>(false);
    _vibrationManager = FindManager<VibrationManager>(false);

    engine::PlayerPrefs::SetInt(PLAYER_LAUNCH_COUNT, GetPlayerLaunchCount() + 1);
    engine::Debug::Log("BVManager : Initialize !");
}

void BVManager::OnGameStarted(int level)
{
    if (_hasGameStarted) {
        return;
    }
    _hasGameStarted = true;
    if (AnalyticsManager* analytics = analyticsManager()) {
        analytics->OnGameStarted(level);
    }
    engine::PlayerPrefs::SetInt(PLAYER_GAME_COUNT, engine::PlayerPrefs::GetInt(PLAYER_GAME_COUNT, 0) + 1);
}

void BVManager::OnGameFinished(bool levelComplete, float score)
{
    if (!_hasGameStarted) {
        return;
    }
    _hasGameStarted = false;
    if (AnalyticsManager* analytics = analyticsManager()) {
        analytics->OnGameFinished(levelComplete, score);
    }
}

bool BVManager::IsFirstTimeAppLaunched() { return GetPlayerLaunchCount() == 1; }

int BVManager::GetPlayerLaunchCount() { return engine::PlayerPrefs::GetInt(PLAYER_LAUNCH_COUNT, 0); }

} // namespace Brevane::GameUtils
