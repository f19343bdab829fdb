/*
 * Checks how a player is given an A/B sample and how long it lasts. A campaign is a configuration:
 * its version becomes the prefix of the sample names, and its list and percentage decide the
 * shares. The drawn name is stored in the preferences and read back from there, while the
 * configuration is consulted on each question, so tests swap the hub's configuration in mid-run to
 * start another campaign.
 */
#include "ServicesFixture.h"

#include "engine/Random.h"

#include <map>

using namespace services_test;
using engine::PlayerPrefs;

namespace {

using ABTest = ServicesTest;

// With `evenSplit` the share is worked out from the number of samples and `percent` has no effect,
// which is why tests pass 0 there.
BVConfig Campaign(int version, std::vector<std::string> samples, bool evenSplit, float percent)
{
    BVConfig c;
    c.ABVersion = version;
    c.ABSamples = std::move(samples);
    c.ABPercentMax = evenSplit;
    c.ABPercent = percent;
    return c;
}

// Two configured samples plus "other" make three shares. The spaces around "b" are trimmed before
// the version is put in front.
TEST_F(ABTest, AnEvenSplitPutsOtherFirstAndGivesEachAThird)
{
    ABTestingManager* ab = BuildHub(Campaign(3, {"a", " b "}, true, 0))->abTestingManager();
    const std::vector<std::string> samples = ab->GetABSamples();
    EXPECT_EQ(samples, (std::vector<std::string>{"3-other", "3-a", "3-b"}));
    EXPECT_FLOAT_EQ(ab->GetABPercent(), 1.0f / 3.0f);

    struct Draw {
        float r;
        const char* sample;
    };
    // The draws sit on both sides of each border: 0.3333 is still below 1/3 and gives the first
    // sample, 0.34 the second. A draw of 1.0 lies past the last share and gives none.
    for (const Draw d : {Draw{0.0f, "3-other"}, Draw{0.3333f, "3-other"}, Draw{0.34f, "3-a"}, Draw{0.6666f, "3-a"},
                         Draw{0.67f, "3-b"}, Draw{0.99999f, "3-b"}, Draw{1.0f, ""}}) {
        EXPECT_EQ(ABTestingManager::PickSample(samples, ab->GetABPercent(), d.r), d.sample) << d.r;
    }
}

TEST_F(ABTest, WithoutSamplesTheStoredSampleIsEmpty)
{
    BVManager* hub = BuildHub(Campaign(3, {}, true, 0.5f));
    ABTestingManager* ab = hub->abTestingManager();
    EXPECT_TRUE(ab->GetABSamples().empty());
    EXPECT_EQ(ab->GetPlayerSample(false), "");
    EXPECT_TRUE(ABTestingManager::IsSample());
    // The fallback "absent" tells a stored empty string from a missing key. Having no sample is a
    // result too, and it is recorded like any other.
    EXPECT_EQ(PlayerPrefs::GetString(ABTestingManager::PLAYER_SAMPLE, "absent"), "");
    EXPECT_EQ(hub->requestManager()->GetGameAbTesting(), "");
}

TEST_F(ABTest, TenPercentPerSampleLeavesAboutSeventyPercentWithout)
{
    ABTestingManager* ab = BuildHub(Campaign(2, {"x", "y"}, false, 0.1f))->abTestingManager();
    // A fixed seed repeats the same draws on each run, so the tolerances below cannot fail by
    // chance.
    engine::Random::InitState(20240601);
    std::map<std::string, int> counts;
    constexpr int PLAYERS = 20000;
    for (int i = 0; i < PLAYERS; ++i) {
        // Clears the stored sample so that the next call draws again; otherwise the first result
        // would come back 20000 times.
        ABTestingManager::SetSample(std::nullopt);
        ++counts[ab->GetPlayerSample(false)];
    }
    const auto share = [&](const std::string& s) { return static_cast<double>(counts[s]) / PLAYERS; };
    EXPECT_NEAR(share(""), 0.7, 0.02);
    EXPECT_NEAR(share("2-other"), 0.1, 0.01);
    EXPECT_NEAR(share("2-x"), 0.1, 0.01);
    EXPECT_NEAR(share("2-y"), 0.1, 0.01);
    // Three samples and the empty one: a fifth name would mean that something outside the campaign
    // was drawn.
    EXPECT_EQ(counts.size(), 4u);
}

TEST_F(ABTest, TheSampleIsDrawnOncePerInstallAndOutlivesTheCampaign)
{
    BVManager* hub = BuildHub(Campaign(3, {"blue"}, true, 0));
    ABTestingManager* ab = hub->abTestingManager();
    ABTestingManager::SetSample("3-blue");
    EXPECT_EQ(ab->GetPlayerSample(false), "3-blue");
    // With true the version prefix is left off, with false the name comes back as stored.
    EXPECT_EQ(ab->GetPlayerSample(true), "blue");
    EXPECT_TRUE(ab->IsPlayerSample("blue", false));
    EXPECT_TRUE(ab->IsPlayerSample(" blue", true));
    EXPECT_FALSE(ab->IsPlayerSample("other", false));
    EXPECT_TRUE(ab->IsPlayerSampleContaine("blu"));

    // Campaign 4 starts: the stored sample stays, but no longer belongs to the campaign.
    hub->bvConfig = std::make_shared<const BVConfig>(Campaign(4, {"blue"}, true, 0));
    EXPECT_EQ(ab->GetPlayerSample(false), "3-blue");
    EXPECT_FALSE(ab->IsPlayerSampleContaine("blue"));
    EXPECT_FALSE(ab->IsPlayerSample("blue", false));
}

TEST_F(ABTest, AForcedSampleAppliesToDevelopmentBuildsOnlyAndIsNotStored)
{
    BVConfig c = Campaign(5, {"a"}, true, 0);
    c.ABForcedSample = " forced ";
    BVManager* hub = BuildHub(c);
    ABTestingManager::SetSample("5-a");
    EXPECT_EQ(hub->abTestingManager()->GetPlayerSample(false), "5-a");

    c.DevelopmentBuild = true;
    hub->bvConfig = std::make_shared<const BVConfig>(c);
    EXPECT_EQ(hub->abTestingManager()->GetPlayerSample(false), "5-forced");
    EXPECT_EQ(hub->abTestingManager()->GetPlayerSample(true), "forced");
    // Reads the stored value directly: the forced name covered it in the answers above without
    // overwriting it.
    EXPECT_EQ(ABTestingManager::GetSample(), "5-a");
}

TEST_F(ABTest, StartLogsTheSample)
{
    engine::LogCapture log;
    BuildHub(Campaign(1, {}, true, 0));
    // Set after the hub is built but before its first frame, which is when the sample is logged.
    ABTestingManager::SetSample("1-green");
    engine.Frame(0.1f);
    EXPECT_TRUE(log.Contains("[AB Testing] : 1-green"));
}

} // namespace
