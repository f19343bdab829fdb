/*
 * Drives the ad manager with a fake SDK and checks what the game gets back: one answer for each
 * request, game time running again and music restored. Most of the show logic is covered by event
 * scripts, lists of steps that call ShowRewarded, fire SDK events in a given order or let time
 * pass. The fixture builds the full hub around the fake, and no ad is loaded until the test
 * reports the SDK ready. The remaining tests cover start-up, load retries, session counts,
 * attribution services and the loading spinner.
 */
#include "AdsFixture.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "progress/Utils.h"
#include "services/ads/AttributionService.h"
#include "services/ads/MmpManager.h"

#include <nlohmann/json.hpp>

using namespace services_test;
using State = AdSdkConfiguration::ConsentDialogState;
using Handlers = AdSdk::RewardedHandlers;

namespace {

// The hub belongs to the engine's scene. The fixture keeps plain pointers to it and to its ad
// manager, valid once Boot has run.
class AdsTest : public ServicesTest {
protected:
    // Leaves the SDK started but not yet ready, provided the configuration allows a start. The
    // frame lets the managers run their start-up code before a test looks at them.
    void Boot(const BVConfig& config = AdsConfig())
    {
        hub = BuildServicesHub(config, &sdk);
        ads = hub->adsManager();
        engine.Frame(0.1f);
    }
    // Reports ready with no consent dialog needed, so the manager goes on to its first load at
    // once. sdk.loads is therefore 1 when a test begins.
    void BootReady(const BVConfig& config = AdsConfig())
    {
        Boot(config);
        sdk.Ready(State::DoesNotApply);
    }

    FakeAdSdk sdk;
    BVManager* hub = nullptr;
    AdsManager* ads = nullptr;
};

// One step of an event script: a call of the game, an event of the SDK, or the passing of time.
enum class Step { Show, Displayed, Reward, Hidden, DisplayFailed, VideoLoaded, Timeout, OverlayGone, Silence };

// The two result lists run parallel, with one entry for each Show step. An answer is a string and
// not a bool so that a missing answer ("") and a double one ("TF") differ from a right one.
struct EventScript {
    const char* name;
    bool videoReady;
    std::vector<Step> steps;
    /// What each `ShowRewarded` returned, in call order.
    std::vector<bool> returned;
    /// For each call, the values its continuation received, in order ("T" true, "F" false).
    std::vector<std::string> answers;
    // Lets a failing test print the script's name instead of the raw bytes of the struct.
    friend void PrintTo(const EventScript& s, std::ostream* os) { *os << s.name; }
};

class AdsEventScript : public AdsTest, public ::testing::WithParamInterface<EventScript> {};

// Game time and music serve as witnesses here. Show stops game time and only the continuation
// starts it again, so a lost answer leaves timeScale at 0 when the script ends.
TEST_P(AdsEventScript, CompletesEveryCallOnceAndGivesGameTimeAndMusicBack)
{
    const TestTheme theme;
    engine::PlayerPrefs::SetInt("SOUNDMUSIC1", 1);
    BootReady();
    hub->soundManager()->PlayMusic("TestTheme", 0.5f);
    engine::AudioSource* music = TestTheme::Source(*hub);
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    sdk.videoReady = GetParam().videoReady;

    std::vector<bool> returned;
    std::vector<std::string> answers;
    for (const Step step : GetParam().steps) {
        switch (step) {
        case Step::Show: {
            // As the timed boosts do: game time stops for the video and comes back with the answer.
            Brevane::Utils::SlowMotion(0);
            const std::size_t call = answers.size();
            // The slot exists before the call, because a refused request is answered inside
            // ShowRewarded. The continuation keeps the index and not a reference to the string,
            // since a later Show may grow the vector and move its elements.
            answers.emplace_back();
            const bool shown = ads->ShowRewarded([&answers, call](bool watched) {
                // Appending keeps a second answer visible; an assignment would hide it.
                answers[call] += watched ? "T" : "F";
                Brevane::Utils::SlowMotion(1);
            });
            returned.push_back(shown);
            if (shown) {
                EXPECT_TRUE(music->isPaused()) << "the services music pauses for the video";
            } else {
                EXPECT_EQ(answers[call], "F") << "a refused call is answered before it returns";
            }
            break;
        }
        case Step::Displayed:
            sdk.Fire(&Handlers::displayed);
            break;
        case Step::Reward:
            sdk.Fire(&Handlers::rewardReceived);
            break;
        case Step::Hidden:
            sdk.Fire(&Handlers::hidden);
            break;
        case Step::DisplayFailed:
            sdk.Fire(&Handlers::displayFailed);
            break;
        // In these scripts a second Show is accepted only when this step came before it; without
        // it the call is refused.
        case Step::VideoLoaded:
            sdk.videoReady = true;
            break;
        case Step::Timeout:
            EXPECT_EQ(engine::Time::timeScale(), 0) << "still waiting for the video";
            // Game time stands still here, so the safeguard has to count real time. Steps of
            // MAX_DELTA cover the wait in few frames, and the extra second carries it past the
            // limit.
            for (float waited = 0; waited <= AdsManager::SHOW_TIMEOUT + 1; waited += engine::Time::MAX_DELTA) {
                engine.Frame(engine::Time::MAX_DELTA);
            }
            break;
        case Step::OverlayGone:
            // The overlay leaves the screen and the network says nothing about it.
            sdk.showing = false;
            break;
        case Step::Silence: {
            // Game time comes back within 10 s of real time.
            float waited = 0;
            // The loop ends as soon as the continuation restores game time. If that never happens,
            // waited passes 10 and the check below fails instead of the test hanging.
            for (; waited <= 10 && engine::Time::timeScale() == 0; waited += 0.1f) {
                engine.Frame(0.1f);
            }
            EXPECT_LE(waited, 10.0f);
            break;
        }
        }
    }

    EXPECT_EQ(returned, GetParam().returned);
    EXPECT_EQ(answers, GetParam().answers);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "every continuation ran, so game time runs again";
    EXPECT_TRUE(music->isPlaying()) << "the services music came back";
    // The manager must also be free again, or the next request of the game would meet a video that
    // has already gone.
    EXPECT_FALSE(ads->showing());
}

// The two lists are read together. In TwoShows both calls return true, yet the first is answered F
// when it is replaced and the second earns T. In ShowWhileTheVideoPlays the second call finds no
// loaded video, returns false with F, and leaves the first to finish with T. The function at the
// end names each test case after its script.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AdsEventScript,
    ::testing::Values(
        EventScript{"Finish", true, {Step::Show, Step::Displayed, Step::Reward, Step::Hidden}, {true}, {"T"}},
        EventScript{"CloseEarly", true, {Step::Show, Step::Displayed, Step::Hidden}, {true}, {"F"}},
        EventScript{"FailToDisplay", true, {Step::Show, Step::DisplayFailed}, {true}, {"F"}},
        // The late reward belongs to no one: the next video starts unrewarded.
        EventScript{"LateRewardAfterHidden",
                    true,
                    {Step::Show, Step::Hidden, Step::Reward, Step::VideoLoaded, Step::Show, Step::Hidden},
                    {true, true},
                    {"F", "F"}},
        EventScript{"HiddenTwice", true, {Step::Show, Step::Reward, Step::Hidden, Step::Hidden}, {true}, {"T"}},
        EventScript{"RewardTwice", true, {Step::Show, Step::Reward, Step::Reward, Step::Hidden}, {true}, {"T"}},
        EventScript{"NoEventsAtAll", true, {Step::Show, Step::Timeout}, {true}, {"F"}},
        EventScript{
            "HiddenAfterTheTimeout", true, {Step::Show, Step::Timeout, Step::Reward, Step::Hidden}, {true}, {"F"}},
        // A reward that arrived before the safeguard counts, however late the close.
        EventScript{"RewardThenHiddenAfterTheTimeout",
                    true,
                    {Step::Show, Step::Displayed, Step::Reward, Step::Timeout, Step::Hidden},
                    {true},
                    {"T"}},
        EventScript{"SilentCloseAfterTheReward",
                    true,
                    {Step::Show, Step::Displayed, Step::Reward, Step::OverlayGone, Step::Silence, Step::Hidden},
                    {true},
                    {"T"}},
        EventScript{"SilentCloseBeforeTheReward",
                    true,
                    {Step::Show, Step::Displayed, Step::OverlayGone, Step::Silence, Step::Reward, Step::Hidden},
                    {true},
                    {"F"}},
        EventScript{"NotReady", false, {Step::Show}, {false}, {"F"}},
        // The first continuation is answered when the second show replaces it.
        EventScript{"TwoShows",
                    true,
                    {Step::Show, Step::VideoLoaded, Step::Show, Step::Reward, Step::Hidden},
                    {true, true},
                    {"F", "T"}},
        EventScript{"ShowWhileTheVideoPlays",
                    true,
                    {Step::Show, Step::Show, Step::Reward, Step::Hidden},
                    {true, false},
                    {"T", "F"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers re-entry: answering the old caller runs its code in the middle of the new ShowRewarded
// call. That code takes the screen, so the outer call has to look again after the answer and not
// rely on what it saw before.
TEST_F(AdsTest, AReplacedContinuationThatAsksForAVideoKeepsItAndTheNewCallerIsRefused)
{
    BootReady();
    sdk.videoReady = true;
    std::string first;
    std::string second;
    std::string third;
    ads->ShowRewarded([&](bool watched) {
        first += watched ? "T" : "F";
        // Answered, this caller asks again at once, and a video is there; the one after is
        // loaded too, but the screen is taken.
        ads->ShowRewarded([&](bool again) { third += again ? "T" : "F"; });
        // A video is made available once more, so the outer call cannot be refused for lack of
        // one. The only ground left is that the screen is in use.
        sdk.videoReady = true;
    });
    sdk.videoReady = true;
    EXPECT_FALSE(ads->ShowRewarded([&](bool watched) { second += watched ? "T" : "F"; }));
    EXPECT_EQ(first, "F");
    EXPECT_EQ(second, "F");
    EXPECT_EQ(third, "") << "its video is the one on show";
    // The first request and the nested one each started a video, which makes two; the refused one
    // never got as far as the SDK.
    EXPECT_EQ(sdk.shows, 2);

    sdk.Fire(&Handlers::rewardReceived);
    sdk.Fire(&Handlers::hidden);
    // Joined in call order: the first was replaced (F), the second refused (F), and the third
    // watched to the end (T).
    EXPECT_EQ(first + second + third, "FFT");
}

// Being initialised and being ready are separate moments. The key is passed at once, while
// consent, the age flag and the first load wait for the ready event.
TEST_F(AdsTest, StartsTheSdkWithTheConfiguredKeyAndLoadsOnceReady)
{
    Boot();
    EXPECT_EQ(sdk.initializations, 1);
    EXPECT_EQ(sdk.sdkKey, "test-account-key");
    EXPECT_EQ(sdk.loads, 0) << "nothing loads before the SDK is ready";
    EXPECT_FALSE(ads->IsRewardBasedVideo());

    sdk.Ready(State::DoesNotApply);
    EXPECT_EQ(sdk.loads, 1);
    EXPECT_EQ(sdk.consents, std::vector<bool>{true}) << "the stored consent, absent: yes";
    EXPECT_EQ(sdk.ageRestricted, false);
    sdk.videoReady = true;
    EXPECT_TRUE(ads->IsRewardBasedVideo());
}

TEST_F(AdsTest, WithoutAnAdUnitTheSdkStaysOffAndEveryShowIsRefused)
{
    engine::LogCapture log;
    BVConfig config = AdsConfig();
    config.AndroidRewarded.clear();
    Boot(config);

    EXPECT_EQ(sdk.initializations, 0);
    // Even a late ready event has no handler to reach, so nothing could start loading afterwards.
    EXPECT_FALSE(sdk.readyHandler);
    EXPECT_TRUE(log.Contains("[GameUtils][CONFIG][Ads] not init"));
    sdk.videoReady = true;
    // It starts as true, so the refusal has to write false for the check to pass. A video is
    // marked as available as well, which shows that the missing ad unit alone is the reason.
    bool answer = true;
    EXPECT_FALSE(ads->ShowRewarded([&](bool watched) { answer = watched; }));
    EXPECT_FALSE(answer);
}

// AdsForceInit starts the SDK all the same, but with no unit to load for there is nothing to do
// when it becomes ready.
TEST_F(AdsTest, AForcedStartWithoutAnAdUnitRegistersNoReadyHandler)
{
    BVConfig config = AdsConfig();
    config.AndroidRewarded.clear();
    config.AdsForceInit = true;
    Boot(config);
    EXPECT_EQ(sdk.initializations, 1);
    EXPECT_FALSE(sdk.readyHandler);
}

// The delay is checked from both sides, one frame before it ends and on the frame that ends it. A
// second failure must start the same wait again.
TEST_F(AdsTest, AFailedLoadIsRetriedAfterTwoSecondsOfGameTimeForAsLongAsItFails)
{
    BootReady();
    ASSERT_EQ(sdk.loads, 1);

    sdk.Fire(&Handlers::loadFailed);
    engine.Frames(19, 0.1f);
    EXPECT_EQ(sdk.loads, 1) << "1.9 s later";
    engine.Frame(0.1f);
    EXPECT_EQ(sdk.loads, 2) << "2.0 s later";

    // The retry counts game time: it waits while game time stands still.
    sdk.Fire(&Handlers::loadFailed);
    Brevane::Utils::SlowMotion(0);
    // That is 7.5 s of real time, far beyond the delay, with no new load. The 20 frames that
    // follow add 2.0 s of game time and release the retry.
    engine.Frames(30, 0.25f);
    EXPECT_EQ(sdk.loads, 2);
    Brevane::Utils::SlowMotion(1);
    engine.Frames(20, 0.1f);
    EXPECT_EQ(sdk.loads, 3);
}

TEST_F(AdsTest, ShowsAndClicksAreCountedForTheSession)
{
    BootReady();
    sdk.videoReady = true;
    // A request without a continuation is allowed: closing the video must not call an empty
    // function.
    ads->ShowRewarded(nullptr);
    sdk.Fire(&Handlers::displayed);
    sdk.Fire(&Handlers::clicked);
    sdk.Fire(&Handlers::hidden);

    const auto session = nlohmann::json::parse(hub->analyticsManager()->GetSessionJson());
    EXPECT_EQ(session["events"]["rewarded_show"], 1);
    EXPECT_EQ(session["events"]["rewarded_click"], 1);
    EXPECT_EQ(hub->dataManager()->GetRewardedsNb(), 1);
    // The first load came with the ready event, the second with the close.
    EXPECT_EQ(sdk.loads, 2) << "a closed video makes way for the next";
}

TEST_F(AdsTest, TheReadySdkStartsTheEnabledAttributionServicesOnly)
{
    engine::LogCapture log;
    BVConfig config = AdsConfig();
    config.MmpTrackerEnabled = true;
    config.MmpTrackerAppToken = "tracker-token";
    Boot(config);
    MmpManager* mmp = hub->mmpManager();
    ASSERT_NE(mmp, nullptr);
    // Only the tracker is enabled in the configuration, so the list holds it alone. The beacon's
    // object still exists but stays inactive.
    ASSERT_EQ(mmp->services().size(), 1u);
    EXPECT_FALSE(mmp->installTracker->gameObject().activeSelf()) << "not before the SDK is ready";

    sdk.Ready(State::DoesNotApply);
    EXPECT_TRUE(mmp->installTracker->gameObject().activeSelf());
    EXPECT_FALSE(mmp->eventBeacon->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("[MMP] InstallTracker initialised"));
    EXPECT_FALSE(log.Contains("[MMP] EventBeacon"));
    // The service announces its start without writing its token to the log.
    EXPECT_FALSE(log.Contains("tracker-token"));
}

TEST_F(AdsTest, TheLoaderTurnsClockwiseWithGameTimeAndStandsStillWithoutIt)
{
    Boot();
    ASSERT_NE(ads->iLoader, nullptr);
    engine::Transform& spinner = ads->iLoader->transform();
    const float before = spinner.localRotation();
    engine.Frames(5, 0.1f);
    // Five frames of 0.1 s make half a second, and -135 degrees in that time is 270 degrees a
    // second. Clockwise is negative.
    EXPECT_NEAR(spinner.localRotation() - before, -135, 0.01f);

    Brevane::Utils::SlowMotion(0);
    const float stopped = spinner.localRotation();
    engine.Frames(5, 0.1f);
    // An exact comparison is right here: with a time step of zero the angle must not change even
    // by rounding.
    EXPECT_EQ(spinner.localRotation(), stopped);
}

} // namespace
