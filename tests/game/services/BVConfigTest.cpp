/*
 * Checks how a BVConfig is read from JSON text, from a file and from a registered resource. Bad or
 * missing input still has to give a usable config holding the default values, so the log is where
 * a problem shows. The tests therefore start a LogCapture before the read and look at both the
 * returned fields and the captured lines. Bad inputs are rows of a table run through one
 * parameterised test, which compares the result with a default-constructed BVConfig.
 */
#include "services/stores/BVConfig.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

using Brevane::GameUtils::BVConfig;

namespace {

// An empty log passes too, because all_of is true for an empty range. A caller that needs a
// warning must also check that one was written.
bool EveryLineIsAConfigWarning(const engine::LogCapture& log)
{
    return std::all_of(log.lines().begin(), log.lines().end(),
                       [](const std::string& line) { return line.starts_with("[GameUtils][CONFIG]"); });
}

// Reads the real asset file, so an edit to the shipped JSON can fail this test without any code
// change. The version, the partner counts and the URL shapes below have to be updated together
// with that file.
TEST(BVConfigFile, TheShippedConfigurationReadsCleanlyAndPostsOnlyToThisMachine)
{
    engine::LogCapture log;
    const auto config = BVConfig::LoadFile(std::string(RINGBURST_ASSETS_DIR) + "/BVConfigData.json");

    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_FALSE(config->gameBvId.empty());
    EXPECT_EQ(config->VERSION, 6);
    EXPECT_TRUE(config->URL_PROD.starts_with("http://127.0.0.1:")) << config->URL_PROD;
    EXPECT_TRUE(config->URL_DEV.starts_with("http://127.0.0.1:3000/")) << config->URL_DEV;
    EXPECT_TRUE(config->URL_PROD.ends_with("/v"));
    EXPECT_TRUE(config->URL_DEV.ends_with("/v"));
    // The privacy page ships with the game: a file: address inside the assets folder.
    ASSERT_TRUE(config->DATA_PRIVACY_URL.starts_with("file:")) << config->DATA_PRIVACY_URL;
    // Drops the five characters of "file:", so "file:a/b.html" becomes "a/b.html", relative to the
    // assets folder. The ASSERT before it matters: substr(5) throws on a string shorter than five
    // characters.
    const std::string page = config->DATA_PRIVACY_URL.substr(5);
    // Without ".." the joined path cannot climb out of the assets folder.
    EXPECT_EQ(page.find(".."), std::string::npos);
    EXPECT_TRUE(std::ifstream(std::string(RINGBURST_ASSETS_DIR) + "/" + page).good()) << page;
    EXPECT_TRUE(config->SDK_KEY.empty()) << "the shipped file holds no account key";

    // Pins the exact list: 17 partners, of which 4 have display set. Adding or hiding a partner in
    // the JSON means changing these numbers.
    ASSERT_EQ(config->privacyPartners.size(), 17u);
    EXPECT_EQ(std::count_if(config->privacyPartners.begin(), config->privacyPartners.end(),
                            [](const auto& p) { return p.display; }),
              4);
    for (const auto& partner : config->privacyPartners) {
        EXPECT_FALSE(partner.label.empty());
        EXPECT_TRUE(partner.link.starts_with("https://")) << partner.link;
        EXPECT_NE(partner.link.find(".example/"), std::string::npos) << "a reserved domain: " << partner.link;
    }
}

// Covers text, bool, int, float, string list, object list and enum fields in one read. Two values
// are left out on purpose: SoundMusic is not in the JSON and must stay true, and the second
// partner has no "display" and must read as false.
TEST(BVConfigFile, MapsEveryKindOfFieldByName)
{
    engine::LogCapture log;
    const BVConfig c = BVConfig::FromJson(R"({
        "gameBvId": "g", "Vibration": false, "ABVersion": 3, "ABPercent": 0.25, "ABPercentMax": true,
        "ABSamples": ["a", "b"], "DEV_MODE": true, "URL_DEV": "http://127.0.0.1:1/v",
        "privacyPartners": [{"label": "L", "link": "https://example.com/l", "display": true},
                            {"label": "M", "link": "https://example.com/m"}],
        "AdSimOutcome": "no_events", "AdSimConsentDialog": "does_not_apply", "AdSimFillRate": 0.25
    })",
                                          "test");

    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(c.gameBvId, "g");
    EXPECT_FALSE(c.Vibration);
    EXPECT_TRUE(c.SoundMusic);
    EXPECT_EQ(c.ABVersion, 3);
    EXPECT_FLOAT_EQ(c.ABPercent, 0.25f);
    EXPECT_TRUE(c.ABPercentMax);
    EXPECT_EQ(c.ABSamples, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(c.DEV_MODE);
    EXPECT_EQ(c.URL_DEV, "http://127.0.0.1:1/v");
    ASSERT_EQ(c.privacyPartners.size(), 2u);
    EXPECT_TRUE(c.privacyPartners[0].display);
    EXPECT_FALSE(c.privacyPartners[1].display);
    EXPECT_EQ(c.AdSimOutcome, Brevane::GameUtils::SimulatedAdOutcome::NoEvents);
    EXPECT_EQ(c.AdSimConsentDialog, Brevane::GameUtils::AdSdkConfiguration::ConsentDialogState::DoesNotApply);
    EXPECT_FLOAT_EQ(c.AdSimFillRate, 0.25f);
}

// One row of the bad-input table. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores. The warning is matched as part of a log line,
// without the common prefix.
struct BadInput {
    const char* name;
    const char* text;
    const char* warning;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }
};

class BVConfigBadInput : public ::testing::TestWithParam<BadInput> {};

// Compares with a fresh BVConfig instead of literal values, so a changed default needs no edit
// here. The comparisons cover the fields that the table's rows try to set; a new row for another
// field needs its own comparison, or a wrongly accepted value would go unnoticed.
TEST_P(BVConfigBadInput, IsLoggedAndLeavesTheDefaultsInPlace)
{
    engine::LogCapture log;
    const BVConfig c = BVConfig::FromJson(GetParam().text, "BVConfigData");

    // Here the message needs the guard: the check can fail with nothing logged, and front() on an
    // empty list is undefined.
    EXPECT_TRUE(log.Contains(GetParam().warning)) << (log.lines().empty() ? "no warning" : log.lines().front());
    EXPECT_TRUE(EveryLineIsAConfigWarning(log));
    const BVConfig defaults;
    EXPECT_EQ(c.VERSION, defaults.VERSION);
    EXPECT_EQ(c.ABVersion, defaults.ABVersion);
    EXPECT_EQ(c.URL_PROD, defaults.URL_PROD);
    EXPECT_EQ(c.privacyPartners.size(), defaults.privacyPartners.size());
    EXPECT_EQ(c.ABSamples, defaults.ABSamples);
    EXPECT_EQ(c.AdSimFillRate, defaults.AdSimFillRate);
    EXPECT_EQ(c.AdSimLoadDelay, defaults.AdSimLoadDelay);
    EXPECT_EQ(c.AdSimCountdown, defaults.AdSimCountdown);
    EXPECT_EQ(c.AdSimOutcome, defaults.AdSimOutcome);
    EXPECT_EQ(c.AdSimConsentDialog, defaults.AdSimConsentDialog);
}

// Out-of-range numbers and unknown enum names are reported with the same "wrong type" warning as
// real type errors: a fill rate of 1.5, a load delay of -2 and a countdown of 0 are all refused. A
// fraction is not truncated, so 2.5 does not become 2. In the NotJson row the object is cut off
// after "VERSION": 7, and that 7 must not reach the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, BVConfigBadInput,
    ::testing::Values(
        BadInput{"NotJson", "{\"VERSION\": 7,", "BVConfigData is not a JSON object"},
        BadInput{"Empty", "", "BVConfigData is not a JSON object"},
        BadInput{"TopLevelArray", "[1, 2]", "BVConfigData is not a JSON object"},
        BadInput{"TextForAnInt", R"({"VERSION": "7"})", "\"VERSION\" has the wrong type"},
        BadInput{"FractionForAnInt", R"({"ABVersion": 2.5})", "\"ABVersion\" has the wrong type"},
        BadInput{"NumberForAText", R"({"URL_PROD": 80})", "\"URL_PROD\" has the wrong type"},
        BadInput{"MixedSampleList", R"({"ABSamples": ["a", 1]})", "\"ABSamples\" has the wrong type"},
        BadInput{"PartnerWithoutLink", R"({"privacyPartners": [{"label": "x"}]})",
                 "\"privacyPartners\" has the wrong type"},
        BadInput{"UnknownKey", R"({"URL_PORD": "http://x/v"})", "unknown setting \"URL_PORD\""},
        BadInput{"FillRateAboveOne", R"({"AdSimFillRate": 1.5})", "\"AdSimFillRate\" has the wrong type"},
        BadInput{"NegativeLoadDelay", R"({"AdSimLoadDelay": -2})", "\"AdSimLoadDelay\" has the wrong type"},
        BadInput{"ZeroCountdown", R"({"AdSimCountdown": 0})", "\"AdSimCountdown\" has the wrong type"},
        BadInput{"UnknownOutcome", R"({"AdSimOutcome": "explode"})", "\"AdSimOutcome\" has the wrong type"},
        BadInput{"UnknownConsentState", R"({"AdSimConsentDialog": "maybe"})",
                 "\"AdSimConsentDialog\" has the wrong type"}),
    [](const auto& info) { return std::string(info.param.name); });

// Errors are handled field by field. The value true is not taken as the number 1, so VERSION stays
// 6 with one warning, while gameBvId from the same object is kept.
TEST(BVConfigFile, AGoodFieldNextToABadOneIsKept)
{
    engine::LogCapture log;
    const BVConfig c = BVConfig::FromJson(R"({"VERSION": true, "gameBvId": "kept"})", "test");
    EXPECT_EQ(c.gameBvId, "kept");
    EXPECT_EQ(c.VERSION, 6);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(BVConfigFile, AMissingFileOrResourceGivesTheDefaultsWithAWarning)
{
    engine::Engine e;
    engine::LogCapture log;
    const auto fromFile = BVConfig::LoadFile("no-such-dir/BVConfigData.json");
    EXPECT_TRUE(log.Contains("[GameUtils][CONFIG] cannot read no-such-dir/BVConfigData.json"));
    EXPECT_EQ(fromFile->VERSION, 6);

    // Emptied so that the next check sees just what Create() logs.
    log.Clear();
    // Makes sure the resource is absent, whatever was registered before; otherwise Create() could
    // find it and log no such warning.
    engine::Resources::Unregister(BVConfig::RESOURCE);
    const auto fromResource = BVConfig::Create();
    EXPECT_TRUE(log.Contains("[GameUtils][CONFIG] resource BVConfigData not found"));
    EXPECT_EQ(fromResource->URL_DEV, BVConfig{}.URL_DEV);
}

TEST(BVConfigFile, ReadsAFileGivenOnTheCommandLine)
{
    const std::string path = ::testing::TempDir() + "services-config-test.json";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before LoadFile opens it.
    std::ofstream(path) << R"({"gameBvId": "from-file", "DEV_MODE": true})";
    const auto config = BVConfig::LoadFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(config->gameBvId, "from-file");
    EXPECT_TRUE(config->DEV_MODE);
}

// The message follows the prefix directly. A caller that wants a space between them has to put it
// in the message.
TEST(BVConfigLog, PrefixesTheMessageWithoutASpace)
{
    engine::LogCapture log;
    BVConfig::LogWarning("no social app id");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[GameUtils][CONFIG]no social app id");
}

} // namespace
