#pragma once

#include "services/hub/BaseManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// The player's A/B sample: drawn once per install from the configuration's campaign, stored,
/// and never redrawn. Samples carry the campaign prefix ("3-blue"); "other" is always the first.
class ABTestingManager : public BaseManager {
public:
    /// Raw preference key (no prefix, no version digit) of the stored sample.
    static constexpr const char* PLAYER_SAMPLE = "BV_PLAYER_SAMPLE";

    /// Logs the player's sample.
    void Start() override;

    /// The player's sample, drawn on first use; without the campaign prefix when `allVersion`.
    /// A development build with a forced sample answers that one instead (not stored).
    [[nodiscard]] std::string GetPlayerSample(bool allVersion);
    /// The player's sample equals `a`, both in the same form.
    [[nodiscard]] bool IsPlayerSample(const std::string& a, bool allVersion);
    /// The player's prefixed sample belongs to the current campaign and contains `a`.
    [[nodiscard]] bool IsPlayerSampleContaine(const std::string& a);
    /// `sample` trimmed of surrounding white space, prefixed with the campaign number and "-"
    /// unless `allVersion`.
    [[nodiscard]] std::string ConvertSample(const std::string& sample, bool allVersion) const;

    /// "other" then every configured sample, prefixed; empty when none is configured.
    [[nodiscard]] std::vector<std::string> GetABSamples() const;
    /// Share of the population per sample.
    [[nodiscard]] float GetABPercent() const;
    /// Draws and stores the sample unless one is stored already (even an empty one).
    void GenerateSample();
    /// The sample a draw `r` in [0, 1] lands in: the first i with r < percent × (i + 1), or the
    /// empty text when none qualifies.
    [[nodiscard]] static std::string PickSample(const std::vector<std::string>& samples, float percent, float r);

    /// Stores `sample`; none deletes the stored one.
    static void SetSample(const std::optional<std::string>& sample);
    /// The stored sample; empty when absent.
    [[nodiscard]] static std::string GetSample();
    /// A sample is stored.
    [[nodiscard]] static bool IsSample();
};

} // namespace Brevane::GameUtils
