/*
 * Assigns the player to one A/B sample and answers questions about it. The first request draws the
 * sample from the configured list and writes it to the preferences; later requests read the stored
 * text back. A sample exists in two forms, with the campaign number in front or without it, and a
 * comparison converts both sides to the same form first.
 */
#include "services/analytics/ABTestingManager.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "services/stores/BVConfig.h"

namespace Brevane::GameUtils {
namespace {

constexpr const char* WHITE_SPACE = " \t\n\r\f\v";

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string::npos) {
        return "";
    }
    // The second search cannot fail, since a character that is not white space was found: for " ab
    // " first is 1, the last is 2 and the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::string WithoutPrefix(const std::string& sample)
{
    const std::size_t dash = sample.find('-');
    // Cuts at the first dash, so "3-dark-blue" gives "dark-blue"; text without a dash, such as the
    // empty sample, passes unchanged.
    return dash == std::string::npos ? sample : sample.substr(dash + 1);
}

} // namespace

void ABTestingManager::Start() { engine::Debug::Log("[AB Testing] : " + GetPlayerSample(false)); }

std::string ABTestingManager::GetPlayerSample(bool allVersion)
{
    GenerateSample();
    std::string sample = GetSample();
    const BVConfig& c = config();
    if (c.DevelopmentBuild && !c.ABForcedSample.empty()) {
        sample = ConvertSample(c.ABForcedSample, false);
    }
    return allVersion ? WithoutPrefix(sample) : sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a, bool allVersion)
{
    return GetPlayerSample(allVersion) == ConvertSample(a, allVersion);
}

bool ABTestingManager::IsPlayerSampleContaine(const std::string& a)
{
    const std::string sample = GetPlayerSample(false);
    const std::string campaign = std::to_string(config().ABVersion) + "-";
    // The stored sample keeps the number it was drawn under: once the campaign moves from 3 to 4,
    // "3-blue" no longer starts with "4-" and matches nothing.
    return sample.starts_with(campaign) && sample.find(a) != std::string::npos;
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const
{
    const std::string trimmed = Trim(sample);
    return allVersion ? trimmed : std::to_string(config().ABVersion) + "-" + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const
{
    const BVConfig& c = config();
    std::vector<std::string> samples;
    if (c.ABSamples.empty()) {
        return samples;
    }
    samples.push_back(ConvertSample("other", false));
    for (const std::string& s : c.ABSamples) {
        samples.push_back(ConvertSample(s, false));
    }
    return samples;
}

float ABTestingManager::GetABPercent() const
{
    const BVConfig& c = config();
    if (!c.ABPercentMax) {
        return c.ABPercent;
    }
    const std::size_t count = GetABSamples().size();
    // "other" takes a share too: two configured samples make three entries of 1/3.
    return count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
}

void ABTestingManager::GenerateSample()
{
    // Tests for the key, not the text, so a player whose draw fell outside the shares keeps the
    // empty sample and is not drawn again.
    if (IsSample()) {
        return;
    }
    SetSample(PickSample(GetABSamples(), GetABPercent(), engine::Random::value()));
}

std::string ABTestingManager::PickSample(const std::vector<std::string>& samples, float percent, float r)
{
    // In float, as the shares are: with three samples at 1/3 a draw of exactly 1 is in none.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // With three samples at 0.2 the upper bounds are 0.2, 0.4 and 0.6: a draw of 0.5 takes the
        // third, a draw of 0.7 takes none.
        if (r < percent * static_cast<float>(i + 1)) {
            return samples[i];
        }
    }
    return "";
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample)
{
    if (sample) {
        engine::PlayerPrefs::SetString(PLAYER_SAMPLE, *sample);
    } else {
        engine::PlayerPrefs::DeleteKey(PLAYER_SAMPLE);
    }
}

std::string ABTestingManager::GetSample() { return engine::PlayerPrefs::GetString(PLAYER_SAMPLE, ""); }

bool ABTestingManager::IsSample() { return engine::PlayerPrefs::HasKey(PLAYER_SAMPLE); }

} // namespace Brevane::GameUtils
