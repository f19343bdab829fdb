#pragma once

#include "engine/Ref.h"
#include "services/hub/BaseManager.h"

#include <memory>

namespace Brevane::GameUtils {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class BVConfig;
class BVDataManager;
class GdprManager;
class I18nManager;
class MmpManager;
class RateManager;
class RequestManager;
class SettingManager;
class SocialManager;
class SoundManager;
class VibrationManager;

/// The services hub: one persistent object per app run whose object and descendants carry the
/// managers. The game reaches every service through `BVManager::instance`.
///
/// A second hub destroys itself, managers included, when it is created. The hub counts launches
/// and accepted game starts in the preference store, and passes starts and finishes on to the
/// analytics in strict alternation.
class BVManager : public BaseManager {
public:
    /// The live hub; empty until the first hub is created.
    static engine::Ref<BVManager> instance;
    /// Raw preference keys (no prefix, no version digit) of the launch and game counters.
    static constexpr const char* PLAYER_LAUNCH_COUNT = "BV_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "BV_PLAYER_GAME_COUNT";

    /// The configuration set by the scene; the resource "BVConfigData" is loaded at creation when
    /// the scene sets none.
    std::shared_ptr<const BVConfig> bvConfig;

    /// True between an accepted game start and the matching finish.
    [[nodiscard]] bool HasGameStarted() const { return _hasGameStarted; }
    [[nodiscard]] const BVConfig& config() const;

    // Managers, found at creation on this object or its descendants; null when absent.
    [[nodiscard]] BVDataManager* dataManager() const { return _dataManager.get(); }
    [[nodiscard]] ABTestingManager* abTestingManager() const { return _abTestingManager.get(); }
    [[nodiscard]] AdsManager* adsManager() const { return _adsManager.get(); }
    [[nodiscard]] AnalyticsManager* analyticsManager() const { return _analyticsManager.get(); }
    [[nodiscard]] SocialManager* socialManager() const { return _socialManager.get(); }
    [[nodiscard]] GdprManager* gdprManager() const { return _gdprManager.get(); }
    [[nodiscard]] I18nManager* i18nManager() const { return _i18nManager.get(); }
    [[nodiscard]] MmpManager* mmpManager() const { return _mmpManager.get(); }
    [[nodiscard]] RateManager* rateManager() const { return _rateManager.get(); }
    [[nodiscard]] RequestManager* requestManager() const { return _requestManager.get(); }
    [[nodiscard]] SettingManager* settingManager() const { return _settingManager.get(); }
    [[nodiscard]] SoundManager* soundManager() const { return _soundManager.get(); }
    [[nodiscard]] VibrationManager* vibrationManager() const { return _vibrationManager.get(); }

    void Awake() override;

    /// A game, one play of `level`, began. Ignored while a game is already started.
    void OnGameStarted(int level);
    /// The started game ended, won (`levelComplete`) or not, with `score`. Ignored when no game
    /// is started.
    void OnGameFinished(bool levelComplete, float score);

    /// This is the first launch of the install.
    [[nodiscard]] static bool IsFirstTimeAppLaunched();
    /// Launches counted so far, this one included; 0 before the first hub.
    [[nodiscard]] static int GetPlayerLaunchCount();

private:
    template <class T>
    [[nodiscard]] T* FindManager(bool includeInactive) const;

    bool _hasGameStarted = false;
    engine::Ref<BVDataManager> _dataManager;
    engine::Ref<ABTestingManager> _abTestingManager;
    engine::Ref<AdsManager> _adsManager;
    engine::Ref<AnalyticsManager> _analyticsManager;
    engine::Ref<SocialManager> _socialManager;
    engine::Ref<GdprManager> _gdprManager;
    engine::Ref<I18nManager> _i18nManager;
    engine::Ref<MmpManager> _mmpManager;
    engine::Ref<RateManager> _rateManager;
    engine::Ref<RequestManager> _requestManager;
    engine::Ref<SettingManager> _settingManager;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<VibrationManager> _vibrationManager;
};

} // namespace Brevane::GameUtils
