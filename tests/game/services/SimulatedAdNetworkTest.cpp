/*
 * Plays simulated rewarded videos through the real `AdsManager` and checks their timing, their
 * outcome and the answer given to the caller. A test boots the hub, waits until a video is loaded,
 * may script the next one with `SetNextBehaviour`, and then calls `ShowRewarded`. The network's
 * results travel through the manager to the continuation, the stored counters and the session data
 * while frames run. Waits are therefore chosen just before or just after a delay ends.
 */
#include "AdsFixture.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/Utils.h"

using namespace services_test;
using Outcome = SimulatedAdOutcome;

namespace {

constexpr float FRAME = 0.05f;

/// The real hub with the simulated network: delays of 1 s to ready and 2 s per load, a 5 s
/// countdown, everything counted in frames of real time.
class NetworkTest : public ServicesTest {
protected:
    void Boot(BVConfig config = AdsConfig())
    {
        config.AdSimConsentDialog = AdSdkConfiguration::ConsentDialogState::DoesNotApply;
        hub = BuildServicesHub(config);
        ads = hub->adsManager();
        network = hub->gameObject().GetComponentInChildren<SimulatedAdNetwork>(true);
        // The tests script `network` but show videos through `ads`, so both must be using the same
        // object.
        ASSERT_EQ(ads->sdk, network);
    }
    /// Frames of real time until `seconds` have passed.
    void Wait(float seconds)
    {
        // The small margin keeps rounding in the running sum from adding a frame: `Wait(0.15f)` is
        // meant to be three frames of 0.05 s.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            engine.Frame(FRAME);
        }
    }
    void BootWithVideo(BVConfig config = AdsConfig())
    {
        Boot(std::move(config));
        // One second to become ready, two to load, and one frame to spare.
        Wait(3.05f);
        ASSERT_TRUE(ads->IsRewardBasedVideo());
    }

    BVManager* hub = nullptr;
    AdsManager* ads = nullptr;
    SimulatedAdNetwork* network = nullptr;
};

TEST_F(NetworkTest, IsReadyAfterItsDelayAndHoldsAVideoAfterTheLoadDelay)
{
    Boot();
    Wait(0.9f);
    EXPECT_FALSE(network->isReady());
    Wait(0.15f);
    EXPECT_TRUE(network->isReady());
    EXPECT_EQ(network->userConsent(), true);
    EXPECT_FALSE(ads->IsRewardBasedVideo());
    // Brings the total to 2.95 s. The load starts once the network is ready, at about 1 s, so it
    // ends at about 3 s, which the next wait passes.
    Wait(1.9f);
    EXPECT_FALSE(ads->IsRewardBasedVideo()) << "the load takes 2 s";
    Wait(0.15f);
    EXPECT_TRUE(ads->IsRewardBasedVideo());
}

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    /// Seconds of real time after the show at which the player presses close; none: never.
    std::optional<float> closeAfter;
    /// The continuation's answer; none: not answered within the countdown and a second.
    std::optional<bool> answer;
    // Whether the video is on screen directly after the call; a failed display never gets that
    // far.
    bool overlayShown;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class NetworkOutcome : public NetworkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(NetworkOutcome, EndsTheVideoAsScriptedCountingRealTimeWhileGameTimeStands)
{
    BootWithVideo();
    network->SetNextBehaviour({.ready = true, .outcome = GetParam().outcome});

    // Stops game time, which only the continuation starts again. The video must then end by real
    // time, and a scale of 1 at the end shows that the continuation ran.
    Brevane::Utils::SlowMotion(0);
    std::optional<bool> answer;
    // True even when the display is going to fail: the call accepts the show, and the failure
    // comes later through the continuation.
    ASSERT_TRUE(ads->ShowRewarded([&](bool watched) {
        answer = watched;
        Brevane::Utils::SlowMotion(1);
    }));
    EXPECT_EQ(network->isShowing(), GetParam().overlayShown);
    EXPECT_EQ(network->overlay->activeSelf(), GetParam().overlayShown);
    EXPECT_EQ(hub->dataManager()->GetRewardedsNb(), 0) << "no event inside the call that caused it";

    float waited = 0;
    // Six seconds cover the countdown of five and one more.
    for (; waited < 6; waited += FRAME) {
        // The check on `isShowing` keeps the button from being pressed again after the video has
        // closed. Closing at 5.2 s falls after the countdown and earns the reward; closing at 4.0
        // s does not.
        if (GetParam().closeAfter && waited >= *GetParam().closeAfter && network->isShowing()) {
            ASSERT_TRUE(network->buttonClose->Click());
        }
        engine.Frame(FRAME);
    }

    // An empty optional on both sides means that no answer was expected and none came.
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_FALSE(network->overlay->activeSelf());
    if (GetParam().answer) {
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, NetworkOutcome,
    ::testing::Values(OutcomeCase{"Finish", Outcome::Finish, std::nullopt, true, true},
                      OutcomeCase{"CloseEarly", Outcome::CloseEarly, std::nullopt, false, true},
                      OutcomeCase{"FailDisplay", Outcome::FailDisplay, std::nullopt, false, false},
                      OutcomeCase{"PlayerClosesAfterTheCountdown", Outcome::Player, 5.2f, true, true},
                      OutcomeCase{"PlayerClosesBeforeTheEnd", Outcome::Player, 4.0f, false, true},
                      OutcomeCase{"NoEventsEvenWhenClosed", Outcome::NoEvents, 2.0f, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, AVideoWithNoEventsIsAnsweredByTheManagersTimeout)
{
    BootWithVideo();
    network->SetNextBehaviour({.ready = true, .outcome = Outcome::NoEvents});
    std::optional<bool> answer;
    ads->ShowRewarded([&](bool watched) { answer = watched; });
    // Moves in the engine's `MAX_DELTA` steps instead of `FRAME`, going about a second past the
    // timeout.
    for (float t = 0; t <= AdsManager::SHOW_TIMEOUT + 1; t += engine::Time::MAX_DELTA) {
        engine.Frame(engine::Time::MAX_DELTA);
    }
    EXPECT_EQ(answer, false);
    EXPECT_EQ(hub->dataManager()->GetRewardedsNb(), 0);
}

TEST_F(NetworkTest, TheCountdownShowsTheSecondsLeftThenTheReward)
{
    BVConfig config = AdsConfig();
    config.AdSimOutcome = Outcome::Player;
    BootWithVideo(config);
    ads->ShowRewarded(nullptr);
    EXPECT_EQ(network->textCountdown->text, "Reward in 5 s");
    EXPECT_TRUE(network->buttonClose->gameObject().activeInHierarchy()) << "the close button shows from the start";
    Wait(1.5f);
    // 3.5 s are left, so the text rounds up to the next whole second.
    EXPECT_EQ(network->textCountdown->text, "Reward in 4 s");
    // Brings the total to 5.1 s, just past the countdown.
    Wait(3.6f);
    EXPECT_EQ(network->textCountdown->text, "Reward earned: close the video");
    EXPECT_TRUE(network->isShowing()) << "the player closes it";
}

TEST_F(NetworkTest, ScriptedReadinessOverridesTheFillRate)
{
    BVConfig config = AdsConfig();
    config.AdSimFillRate = 0;
    Boot(config);
    // Long enough for the network to become ready and for at least one load to run its two
    // seconds.
    Wait(5);
    EXPECT_FALSE(ads->IsRewardBasedVideo()) << "nothing fills, loads keep failing";

    network->SetNextBehaviour({.ready = true, .outcome = Outcome::Finish});
    // No frame has run since the script was set, so it takes effect at once, without a load.
    EXPECT_TRUE(ads->IsRewardBasedVideo());
    engine.Frame(FRAME);

    network->SetNextBehaviour({.ready = false, .outcome = Outcome::Finish});
    EXPECT_FALSE(ads->IsRewardBasedVideo());
    // Starts as true, so that false proves the continuation was called. A refused show answers
    // inside the call, as no frame follows it.
    bool answer = true;
    EXPECT_FALSE(ads->ShowRewarded([&](bool watched) { answer = watched; }));
    EXPECT_FALSE(answer);
}

TEST_F(NetworkTest, AFinishedVideoIsFollowedByTheNextOneAfterTheLoadDelay)
{
    BootWithVideo();
    network->SetNextBehaviour({.ready = true, .outcome = Outcome::Finish});
    int rewards = 0;
    ads->ShowRewarded([&](bool watched) { rewards += watched ? 1 : 0; });
    Wait(5.2f);
    EXPECT_EQ(rewards, 1);
    // The video ended at about 5 s and the next load needs 2 s more. It is missing at 5.2 s and
    // there at 7.3 s.
    EXPECT_FALSE(ads->IsRewardBasedVideo());
    Wait(2.1f);
    ASSERT_TRUE(ads->IsRewardBasedVideo());

    // The script covered one video: the next follows the configuration (the player decides).
    ads->ShowRewarded([&](bool watched) { rewards += watched ? 1 : 0; });
    Wait(6);
    EXPECT_TRUE(network->isShowing());
    ASSERT_TRUE(network->buttonClose->Click());
    // The click only closes the video; its reward reaches the continuation during this frame.
    engine.Frame(FRAME);
    EXPECT_EQ(rewards, 2);
}

TEST_F(NetworkTest, PressingTheVideoCountsAClick)
{
    BootWithVideo();
    ads->ShowRewarded(nullptr);
    ASSERT_TRUE(network->buttonVideo->Click());
    // Lets the click event reach the analytics before the session is read.
    engine.Frame(FRAME);
    const std::string session = hub->analyticsManager()->GetSessionJson();
    EXPECT_NE(session.find("\"rewarded_click\":1"), std::string::npos) << session;
    EXPECT_NE(session.find("\"rewarded_show\":1"), std::string::npos) << session;
}

} // namespace
