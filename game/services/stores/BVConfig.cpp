/*
 * Builds the configuration from JSON text, starting from the defaults and overwriting one member
 * per accepted key. Both the shipped resource and a file on disk end in `FromJson`, which looks
 * each key up in a table of names and reader functions. A reader checks the value's type, and for
 * some settings its range, before it writes, and returns false to refuse it. A refusal therefore
 * costs only that one setting, and loading goes on with the next key.
 */
#include "services/stores/BVConfig.h"

#include "engine/Debug.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace Brevane::GameUtils {
namespace {

using nlohmann::json;

// Each reader accepts exactly its JSON type, so a typo'd value keeps the default instead of
// being coerced (3.7 into an int, 1 into a bool).
bool Assign(const json& v, std::string& out)
{
    if (!v.is_string()) {
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool Assign(const json& v, bool& out)
{
    if (!v.is_boolean()) {
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool Assign(const json& v, int& out)
{
    // The range is checked on the JSON value, before narrowing: 3000000000 is refused here, where
    // `get<int>` would change it.
    if (!v.is_number_integer() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return false;
    }
    out = v.get<int>();
    return true;
}

bool Assign(const json& v, float& out)
{
    // Whole numbers count too, so a delay may be written as 2 instead of 2.0.
    if (!v.is_number()) {
        return false;
    }
    out = v.get<float>();
    return true;
}

bool Assign(const json& v, std::vector<std::string>& out)
{
    if (!v.is_array()) {
        return false;
    }
    // Gathered in a local list so that a bad element halfway leaves `out` as it was. One
    // non-string refuses the whole array; an empty array is valid and empties the setting.
    std::vector<std::string> read;
    for (const json& e : v) {
        if (!e.is_string()) {
            return false;
        }
        read.push_back(e.get<std::string>());
    }
    out = std::move(read);
    return true;
}

bool Assign(const json& v, std::vector<PrivacyPartner>& out)
{
    if (!v.is_array()) {
        return false;
    }
    std::vector<PrivacyPartner> read;
    for (const json& e : v) {
        PrivacyPartner p;
        // "label" and "link" are required; "display" may be absent, but must have the right type
        // if present. `contains` has to run before each `e[...]`, because indexing a const JSON
        // object with a missing key is undefined behaviour. One bad partner refuses the whole
        // list.
        if (!e.is_object() || !e.contains("label") || !Assign(e["label"], p.label) || !e.contains("link") ||
            !Assign(e["link"], p.link) || (e.contains("display") && !Assign(e["display"], p.display))) {
            return false;
        }
        read.push_back(std::move(p));
    }
    out = std::move(read);
    return true;
}

bool Assign(const json& v, AdSdkConfiguration::ConsentDialogState& out)
{
    using State = AdSdkConfiguration::ConsentDialogState;
    if (!v.is_string()) {
        return false;
    }
    // The match is exact, case included: "Applies" is refused.
    const std::string name = v.get<std::string>();
    if (name == "applies") {
        out = State::Applies;
    } else if (name == "does_not_apply") {
        out = State::DoesNotApply;
    } else if (name == "unknown") {
        out = State::Unknown;
    } else {
        return false;
    }
    return true;
}

bool Assign(const json& v, SimulatedAdOutcome& out)
{
    // A non-string and an unrecognised name both end as an empty optional, so one test refuses
    // both.
    const std::optional<SimulatedAdOutcome> outcome =
        v.is_string() ? ParseSimulatedAdOutcome(v.get<std::string>()) : std::nullopt;
    if (!outcome) {
        return false;
    }
    out = *outcome;
    return true;
}

// Gives every member the same function signature, so that readers of different types fit in one
// table. The member's own type picks the `Assign` overload.
template <auto MEMBER>
bool Read(const json& v, BVConfig& config)
{
    return Assign(v, config.*MEMBER);
}

// Ranges of float settings, as types (float template arguments are not in every compiler yet).
struct NonNegative {
    static constexpr float MIN = 0.0f;
    static constexpr float MAX = std::numeric_limits<float>::max();
};
struct Positive {
    // For a float, `min()` is the smallest positive normal value, not the most negative one, so 0
    // falls outside this range.
    static constexpr float MIN = std::numeric_limits<float>::min();
    static constexpr float MAX = std::numeric_limits<float>::max();
};
struct Fraction {
    static constexpr float MIN = 0.0f;
    static constexpr float MAX = 1.0f;
};

// A float setting that must lie in [RANGE::MIN, RANGE::MAX].
template <auto MEMBER, class RANGE>
bool ReadInRange(const json& v, BVConfig& config)
{
    // Read into a local first, so an out-of-range number never reaches the configuration. Both
    // bounds are accepted: a `Fraction` may be 0 or 1, while 1.5 is refused.
    float read = 0;
    if (!Assign(v, read) || !(read >= RANGE::MIN && read <= RANGE::MAX)) {
        return false;
    }
    config.*MEMBER = read;
    return true;
}

struct Field {
    std::string_view name;
    bool (*read)(const json&, BVConfig&);
};

// A new setting needs a row here as well as its member, or its key is reported as unknown. Member
// types without an `Assign` overload do not compile. Row order has no effect, as names are unique
// and each row writes its own member.
constexpr Field FIELDS[] = {
    {"gameBvId", &Read<&BVConfig::gameBvId>},
    {"Vibration", &Read<&BVConfig::Vibration>},
    {"SoundEffect", &Read<&BVConfig::SoundEffect>},
    {"SoundMusic", &Read<&BVConfig::SoundMusic>},
    {"ABVersion", &Read<&BVConfig::ABVersion>},
    {"ABPercentMax", &Read<&BVConfig::ABPercentMax>},
    {"ABPercent", &Read<&BVConfig::ABPercent>},
    {"ABForcedSample", &Read<&BVConfig::ABForcedSample>},
    {"ABSamples", &Read<&BVConfig::ABSamples>},
    {"RateBoxShow", &Read<&BVConfig::RateBoxShow>},
    {"IosRewarded", &Read<&BVConfig::IosRewarded>},
    {"AndroidRewarded", &Read<&BVConfig::AndroidRewarded>},
    {"AdsForceInit", &Read<&BVConfig::AdsForceInit>},
    {"URL_PROD", &Read<&BVConfig::URL_PROD>},
    {"URL_DEV", &Read<&BVConfig::URL_DEV>},
    {"DEV_MODE", &Read<&BVConfig::DEV_MODE>},
    {"VERSION", &Read<&BVConfig::VERSION>},
    {"DevelopmentBuild", &Read<&BVConfig::DevelopmentBuild>},
    {"DATA_PRIVACY_URL", &Read<&BVConfig::DATA_PRIVACY_URL>},
    {"SDK_KEY", &Read<&BVConfig::SDK_KEY>},
    {"privacyPartners", &Read<&BVConfig::privacyPartners>},
    {"AdSimReadyDelay", &ReadInRange<&BVConfig::AdSimReadyDelay, NonNegative>},
    {"AdSimConsentDialog", &Read<&BVConfig::AdSimConsentDialog>},
    {"AdSimLoadDelay", &ReadInRange<&BVConfig::AdSimLoadDelay, NonNegative>},
    {"AdSimFillRate", &ReadInRange<&BVConfig::AdSimFillRate, Fraction>},
    {"AdSimOutcome", &Read<&BVConfig::AdSimOutcome>},
    {"AdSimCountdown", &ReadInRange<&BVConfig::AdSimCountdown, Positive>},
    {"SocialAppId", &Read<&BVConfig::SocialAppId>},
    {"MmpTrackerEnabled", &Read<&BVConfig::MmpTrackerEnabled>},
    {"MmpTrackerAppToken", &Read<&BVConfig::MmpTrackerAppToken>},
    {"MmpBeaconEnabled", &Read<&BVConfig::MmpBeaconEnabled>},
    {"RateStoreId", &Read<&BVConfig::RateStoreId>},
};

const Field* FindField(std::string_view name)
{
    for (const Field& f : FIELDS) {
        if (f.name == name) {
            return &f;
        }
    }
    // Null is an expected result: `FromJson` takes it as an unknown key.
    return nullptr;
}

} // namespace

std::shared_ptr<const BVConfig> BVConfig::Create()
{
    const auto asset = engine::Resources::Load<engine::TextAsset>(RESOURCE);
    if (!asset) {
        LogWarning(std::string(" resource ") + RESOURCE + " not found; defaults used");
        return std::make_shared<const BVConfig>();
    }
    return std::make_shared<const BVConfig>(FromJson(asset->text, RESOURCE));
}

std::shared_ptr<const BVConfig> BVConfig::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogWarning(" cannot read " + path + "; defaults used");
        return std::make_shared<const BVConfig>();
    }
    std::ostringstream text;
    // An empty file gives empty text, which `FromJson` reports as not being a JSON object.
    text << file.rdbuf();
    return std::make_shared<const BVConfig>(FromJson(text.str(), path));
}

BVConfig BVConfig::FromJson(const std::string& text, const std::string& source)
{
    BVConfig config;
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    // An array or a bare number parses but is turned down there too, as it has no keys to map.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        LogWarning(" " + source + " is not a JSON object; defaults used");
        return config;
    }
    for (const auto& [key, value] : root.items()) {
        const Field* field = FindField(key);
        if (field == nullptr) {
            LogWarning(" " + source + ": unknown setting \"" + key + "\" ignored");
        } else if (!field->read(value, config)) {
            // The reader has left the member untouched, so the default from `config`'s
            // construction is still in place.
            LogWarning(" " + source + ": setting \"" + key +
                       "\" has the wrong type or lies out of its range; default kept");
        }
    }
    return config;
}

const BVConfig& BVConfig::Defaults()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const BVConfig defaults;
    return defaults;
}

// No space is added after the tag, which is why the messages in this class begin with one.
void BVConfig::LogWarning(const std::string& msg) { engine::Debug::LogWarning("[GameUtils][CONFIG]" + msg); }

} // namespace Brevane::GameUtils
