#pragma once

#include "services/ads/AdSdk.h"
#include "services/ads/PrivacyPartner.h"
#include "services/ads/SimulatedAdOutcome.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// The settings supplied with the build: game key, feature switches, A/B campaign, ad units,
/// backend addresses and the privacy pages.
///
/// Mapped from JSON by field name (the JSON keys are the field names below). A missing key keeps
/// the default written here; a key of the wrong type, an unknown key, malformed JSON or a missing
/// source is logged as a "[GameUtils][CONFIG]" warning and the defaults stand in. The defaults
/// post nothing off this machine.
class BVConfig {
public:
    /// Name of the text resource that holds the shipped configuration.
    static constexpr const char* RESOURCE = "BVConfigData";

    /// The game's key at the maker's backend; sent with every session report.
    std::string gameBvId;
    /// Features present in this build: haptics, sound effects, music.
    bool Vibration = true;
    bool SoundEffect = true;
    bool SoundMusic = true;
    /// A/B campaign number, prefixed to every sample ("3-blue").
    int ABVersion = 0;
    /// Split the population evenly over all samples, "other" included.
    bool ABPercentMax = false;
    /// Share of the population per sample, 0 to 1, when not split evenly.
    float ABPercent = 0;
    /// Sample every player gets in a development build; empty for none.
    std::string ABForcedSample;
    /// Names of the A/B samples, without the campaign prefix.
    std::vector<std::string> ABSamples;
    /// The rate-the-app popup is enabled.
    bool RateBoxShow = false;
    /// Rewarded ad-unit ids per platform; empty disables rewarded videos there.
    std::string IosRewarded;
    std::string AndroidRewarded;
    /// Start the ad SDK even without an ad-unit id.
    bool AdsForceInit = false;

    /// Base addresses of the analytics backend, each ending in "/v" (the API version follows).
    std::string URL_PROD = "http://127.0.0.1:3000/v";
    std::string URL_DEV = "http://127.0.0.1:3000/v";
    /// Requests that are not forced to production go to `URL_DEV`.
    bool DEV_MODE = false;
    /// Backend API version.
    int VERSION = 6;
    /// A development build: honours `ABForcedSample`.
    bool DevelopmentBuild = false;
    /// The maker's privacy-policy page. A `file:` address is relative to the installed assets
    /// folder: the page that ships with the game.
    std::string DATA_PRIVACY_URL = "file:privacy.html";
    /// The ad SDK account key; supplied with the build, never written in code.
    std::string SDK_KEY;
    /// Partners of the ad network, in the order the consent dialog lists them.
    std::vector<PrivacyPartner> privacyPartners;

    // The simulated ad network of desktop builds; every delay is in seconds of real time.
    /// From the start of the SDK to its ready event; 0 or more.
    float AdSimReadyDelay = 1;
    /// What the ready event says of the consent dialog ("applies", "does_not_apply", "unknown").
    AdSdkConfiguration::ConsentDialogState AdSimConsentDialog = AdSdkConfiguration::ConsentDialogState::Unknown;
    /// From a load request to its answer; 0 or more.
    float AdSimLoadDelay = 2;
    /// Share of loads that bring a video, 0 to 1; the others fail.
    float AdSimFillRate = 1;
    /// How a shown video ends unless a script says otherwise ("player", "finish", "close_early",
    /// "fail_display", "no_events").
    SimulatedAdOutcome AdSimOutcome = SimulatedAdOutcome::Player;
    /// Length of a video's countdown; above 0.
    float AdSimCountdown = 5;

    // Identifiers of the SDK glue that is only initialised.
    /// App id of the social-platform SDK; empty leaves it off.
    std::string SocialAppId;
    /// Attribution services: the install tracker (with its app token) and the event beacon.
    bool MmpTrackerEnabled = false;
    std::string MmpTrackerAppToken;
    bool MmpBeaconEnabled = false;
    /// Store id handed to the rate popup.
    std::string RateStoreId;

    /// The configuration of the text resource "BVConfigData"; the defaults when it is missing.
    [[nodiscard]] static std::shared_ptr<const BVConfig> Create();
    /// The configuration of the JSON file at `path`; the defaults when it cannot be read.
    [[nodiscard]] static std::shared_ptr<const BVConfig> LoadFile(const std::string& path);
    /// Maps the JSON `text` onto a configuration; `source` names it in warnings.
    [[nodiscard]] static BVConfig FromJson(const std::string& text, const std::string& source);
    /// The defaults, shared.
    [[nodiscard]] static const BVConfig& Defaults();

    /// Writes "[GameUtils][CONFIG]" followed directly by `msg` as a warning.
    static void LogWarning(const std::string& msg);
};

} // namespace Brevane::GameUtils
