#pragma once

#include "services/stores/ADataManager.h"

#include <string>

namespace Brevane::GameUtils {

/// The services layer's own store: feature toggles, consent, language, the rewarded-video
/// counter, the advertising identifier and the first-run timestamp.
///
/// Keys carry no prefix and the version 1, so SOUNDEFFECT1 and SOUNDMUSIC1 are the very entries
/// the game's progress store uses for its sound settings: a toggle in either is seen by both.
class BVDataManager : public ADataManager {
public:
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* GDPR_VALIDATE = "GDPR_VALIDATE";
    static constexpr const char* GDPR_ADS = "GDPR_ADS";
    static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr const char* TIMESTAMP = "TIMESTAMP";

    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    /// Off, as the game's saved progress reads the same entry.
    static constexpr int DEFAULT_SOUNDMUSIC = 0;
    static constexpr const char* DEFAULT_LANGUAGE = "EN";

    BVDataManager() : ADataManager("", 1) {}

    /// The creation step: records the first-run timestamp once per install.
    void Awake() override;

    [[nodiscard]] bool GetVibration() const;
    [[nodiscard]] bool GetSoundEffect() const;
    [[nodiscard]] bool GetSoundMusic() const;
    /// Each toggle stores 0 when the flag reads on and 1 otherwise.
    void ToggleVibration() const;
    void ToggleSoundEffect() const;
    void ToggleSoundMusic() const;

    [[nodiscard]] std::string GetLanguage() const;
    void SetLanguage(const std::string& language) const;
    [[nodiscard]] bool HasLanguage() const;

    /// Consent: ads and analytics read yes until answered; validated once the player answered.
    [[nodiscard]] bool GetGdprAds() const;
    [[nodiscard]] bool GetGdprAnalytics() const;
    [[nodiscard]] bool GetGdprValidate() const;
    void SetGdprAds(bool consent) const;
    void SetGdprAnalytics(bool consent) const;
    /// Marks the consent as answered, for good.
    void SetGdprValidate() const;

    /// Rewarded videos displayed on this install.
    [[nodiscard]] int GetRewardedsNb() const;
    void IncrementRewardedsNb() const;

    [[nodiscard]] std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id) const;

    /// Now, in whole seconds since the Unix epoch.
    [[nodiscard]] static int GetTimestamp();
    /// Seconds since the first run.
    [[nodiscard]] int GetDiffTimestamp() const;

private:
    void Toggle(const char* key, int defaultValue) const;
};

} // namespace Brevane::GameUtils
