/*
 * Plays the main scene through its two timed boosts, the booster and the coin timer, from the wait
 * for an offer to the end of a boost. A typical test buys a ball, boots with the scripted ad
 * service, sets timerWaiting to 0 to skip the booster's wait, presses a start button and answers
 * the video through sdk. The answer decides whether the boost starts, and game time stands still
 * until it comes. Buttons pick up a changed wait or video when a frame runs, so the order of
 * setting a value, running a frame and clicking matters.
 */
#include "BonusFixture.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/Comfort.h"

#include <tuple>

namespace Brevane::testing {
namespace {

using Status = Game::Status;

// Reads only the widget's own switch: a widget under an inactive parent still counts as shown.
bool Shown(const engine::Component* widget) { return widget->gameObject().activeSelf(); }

class TimedBoosts : public BonusTest {
protected:
    /// One ball bought, so the booster can be offered, and blocks too tough for it to win the
    /// level while a test plays.
    static void BuyABall()
    {
        SetRowLevel("BALLS-NB", 2);
        SetRowLevel("BLOCKS-HEALTH", 400);
    }

    /// Play running with one ball bought.
    void BootInPlayWithABall()
    {
        BuyABall();
        BootWithAds();
        // BootWithAds holds a video only after its own first frame, so one more frame lets the
        // buttons see it.
        engine->Frame(FRAME);
        ASSERT_EQ(game().status(), Status::Playing);
    }

    /// Coins one field hit of 7 adds to the level.
    std::uint64_t EarnSeven()
    {
        const std::uint64_t before = game().GetCoins();
        game().AddCoins(7);
        return game().GetCoins() - before;
    }
};

TEST_F(TimedBoosts, TheBoosterWaitsThirtySecondsOfPlayAndTheMenuDoesNotCount)
{
    BuyABall();
    // Set before the boot so that the game opens in the menu, where 40 s must leave the wait at
    // its full value.
    engine::PlayerPrefs::SetInt("LEVEL1", 2);
    BootWithAds();
    RunSeconds(40, 0.1f);
    EXPECT_FLOAT_EQ(booster().timerWaiting, BonusBooster::WAITING);
    EXPECT_FALSE(Shown(booster().bExplosion));

    game().OnButtonStart();
    RunSeconds(29.8f, 0.1f);
    ASSERT_EQ(game().status(), Status::Playing);
    EXPECT_FALSE(Shown(booster().bExplosion));
    // 29.8 + 0.4 = 30.2 s of play, which crosses the 30 s limit; the two checks sit 0.2 s on
    // either side of it.
    RunSeconds(0.4f, 0.1f);
    EXPECT_TRUE(Shown(booster().bExplosion));
    EXPECT_TRUE(booster().bExplosion->interactable);
    EXPECT_FALSE(Shown(booster().iTimer)) << "no boost runs yet";
}

TEST_F(TimedBoosts, WithNoBallBoughtTheBoosterIsNotOfferedEvenInPlay)
{
    BootWithAds();
    // With the wait already over, the missing ball is what has to keep the booster hidden.
    booster().timerWaiting = 0;
    RunSeconds(1);
    ASSERT_EQ(game().status(), Status::Playing);
    EXPECT_FALSE(Shown(booster().bExplosion));
    EXPECT_FALSE(Shown(booster().iTimer));
    EXPECT_TRUE(Shown(timer().bStart)) << "the coin timer needs no ball";
}

TEST_F(TimedBoosts, ABoosterWithNoBallLeftToShowItStillEndsOnTime)
{
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    Watch(*booster().bExplosion, true);
    ASSERT_TRUE(booster().isBonus());
    // A block-shape reset takes the bought balls away.
    SetRowLevel("BALLS-NB", 1);
    engine->Frame(FRAME);
    EXPECT_FALSE(Shown(booster().iTimer));
    EXPECT_FALSE(Shown(booster().bExplosion));
    // Losing the ball hides both widgets but leaves the boost counting down. Cutting its time to 1
    // s lets 1.2 s of play run it out, and the multiplier has to fall back to 1.
    booster().timer = 1;
    RunSeconds(1.2f);
    EXPECT_FALSE(booster().isBonus());
    EXPECT_EQ(booster().Multiplicator(), 1u);
}

TEST_F(TimedBoosts, WithNoVideoReadyBothStartButtonsShowButCannotBePressed)
{
    for (const bool adService : {true, false}) {
        SCOPED_TRACE(adService ? "an ad service holding no video" : "no ad service");
        BuyABall();
        if (adService) {
            BootWithAds();
            sdk.videoReady = false;
        } else {
            Boot();
        }
        booster().timerWaiting = 0;
        RunSeconds(0.1f);
        ASSERT_EQ(game().status(), Status::Playing);
        for (engine::Button* start : {booster().bExplosion, timer().bStart}) {
            EXPECT_TRUE(Shown(start)) << start->gameObject().name;
            EXPECT_FALSE(start->interactable) << start->gameObject().name;
            EXPECT_FALSE(start->Click()) << start->gameObject().name;
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        engine.reset();
    }
}

TEST_F(TimedBoosts, AVideoWatchedToTheEndStartsTheBoostAndGameTimeRunsAgain)
{
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    Watch(*booster().bExplosion, true);
    EXPECT_TRUE(booster().isBonus());
    // Exactly equal because no frame runs between the video's close and this check.
    EXPECT_EQ(booster().timer, BonusBooster::TIME);
    Watch(*timer().bStart, true);
    EXPECT_TRUE(timer().isBonus());
    EXPECT_EQ(timer().timer, BonusTimer::TIME);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), engine::Time::DEFAULT_FIXED_DELTA);

    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(booster().iTimer));
    // Half a second in, the clocks already read 0:59 and 4:59, so part of a second is dropped and
    // not rounded up.
    EXPECT_EQ(booster().tTimer->text, "0:59");
    EXPECT_EQ(timer().tTimer->text, "4:59");
}

// The ways a click can end without a reward: the ad service reports an early close, reports a
// failure, reports nothing until SHOW_TIMEOUT has passed, or had lost its video before the click.
enum class Outcome { ClosedEarly, FailedToDisplay, NeverReported, GoneBeforeTheClick };

class UnwatchedVideo : public TimedBoosts, public ::testing::WithParamInterface<std::tuple<bool, Outcome>> {};

// The first three outcomes stop game time and must bring it back; the last must not leave it
// stopped. All four meet at the same closing checks.
TEST_P(UnwatchedVideo, GivesNoBoostAndGameTimeRunsAgain)
{
    const auto [onBooster, outcome] = GetParam();
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    engine->Frame(FRAME);
    engine::Button& start = onBooster ? *booster().bExplosion : *timer().bStart;
    ASSERT_TRUE(start.interactable);
    if (outcome == Outcome::GoneBeforeTheClick) {
        // No frame follows, so the button is still interactable and Click returns true although no
        // video is held.
        sdk.videoReady = false;
    }
    ASSERT_TRUE(start.Click());

    if (outcome != Outcome::GoneBeforeTheClick) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.0f);
        const float frozenAt = engine::Time::time();
        const float waiting = booster().timerWaiting;
        RunSeconds(1);
        EXPECT_EQ(engine::Time::time(), frozenAt) << "the game stands still while the video plays";
        EXPECT_EQ(booster().timerWaiting, waiting);
        switch (outcome) {
        case Outcome::ClosedEarly:
            sdk.Close(false);
            break;
        case Outcome::FailedToDisplay:
            sdk.FailDisplay();
            break;
        default:
            // Game time is stopped here, so the timeout can pass only on a clock that ignores the
            // time scale. Steps of MAX_DELTA get through the wait in fewer frames.
            RunSeconds(GameUtils::AdsManager::SHOW_TIMEOUT + 1, engine::Time::MAX_DELTA);
            break;
        }
    }

    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), engine::Time::DEFAULT_FIXED_DELTA);
    EXPECT_FALSE(booster().isBonus());
    EXPECT_FALSE(timer().isBonus());
    const float before = engine::Time::time();
    RunSeconds(0.5f);
    EXPECT_NEAR(engine::Time::time() - before, 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BothBoosts, UnwatchedVideo,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Outcome::ClosedEarly, Outcome::FailedToDisplay,
                                                              Outcome::NeverReported, Outcome::GoneBeforeTheClick)));

class SecondPress : public TimedBoosts, public ::testing::WithParamInterface<bool> {};

// Pressed again before the button could see that its video runs (the same frame), either boost
// leaves the video alone: game time stays stopped and the one answer still counts.
TEST_P(SecondPress, WhileTheVideoRunsDoesNothing)
{
    const bool onBooster = GetParam();
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    sdk.videoReady = true;
    engine->Frame(FRAME);
    engine::Button& start = onBooster ? *booster().bExplosion : *timer().bStart;
    ASSERT_TRUE(start.Click());
    // No frame has run since the first click, so the button takes this one too, but sdk.shows
    // stays at 1.
    ASSERT_TRUE(start.Click()) << "still interactable within the frame of the first press";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stays stopped for the video";
    EXPECT_EQ(sdk.shows, 1);
    RunSeconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    sdk.Close(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(onBooster ? booster().isBonus() : timer().isBonus());
}

INSTANTIATE_TEST_SUITE_P(BothBoosts, SecondPress, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Booster" : "Timer"; });

TEST_F(TimedBoosts, TheBoosterEndsInTheFrameItsTimeRunsOutAndTheWaitStartsAtThirtySeconds)
{
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    Watch(*booster().bExplosion, true);
    booster().timer = 0.5f;
    // A frame of 0.7 s of game time.
    engine::Time::SetTimeScale(2.1f);
    engine->Frame(engine::Time::MAX_DELTA);
    ASSERT_NEAR(engine::Time::deltaTime(), 0.7f, 1e-5f);
    engine::Time::SetTimeScale(1);

    EXPECT_EQ(booster().tTimer->text, "0:00");
    EXPECT_FALSE(booster().isBonus());
    EXPECT_EQ(booster().Multiplicator(), 1u);
    // The 0.2 s of overshoot is not taken off the new wait, which begins at its full length.
    EXPECT_EQ(booster().timerWaiting, BonusBooster::WAITING);
    engine->Frame(FRAME);
    EXPECT_FALSE(Shown(booster().bExplosion));
    EXPECT_FALSE(Shown(booster().iTimer));
}

// The two factors multiply and do not add: 7 * 2 = 14 with the timer alone, then 7 * 2 * 5 = 70
// once the booster joins, where adding them would give 49.
TEST_F(TimedBoosts, CoinsCountTwiceWithTheTimerFiveTimesWithTheBoosterAndTenTimesWithBoth)
{
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    EXPECT_EQ(EarnSeven(), 7u);
    Watch(*timer().bStart, true);
    EXPECT_EQ(EarnSeven(), 14u);
    Watch(*booster().bExplosion, true);
    EXPECT_EQ(EarnSeven(), 70u);
    EXPECT_EQ(booster().Multiplicator() * timer().Multiplicator(), 10u);
}

TEST_F(TimedBoosts, BoostsFreezeOutsidePlayAndCarryTheirTimeIntoTheNextLevel)
{
    BootInPlayWithABall();
    booster().timerWaiting = 0;
    Watch(*timer().bStart, true);
    Watch(*booster().bExplosion, true);
    RunSeconds(5);
    game().SetStatus(Status::Winning);
    const float timerLeft = timer().timer;
    const float boosterLeft = booster().timer;
    ASSERT_TRUE(RunUntil([&] { return game().status() == Status::Waiting; }, 3));
    RunSeconds(10);
    EXPECT_EQ(timer().timer, timerLeft);
    EXPECT_EQ(booster().timer, boosterLeft);
    EXPECT_TRUE(timer().isBonus());
    EXPECT_TRUE(booster().isBonus());
    for (const engine::Component* widget : std::initializer_list<const engine::Component*>{
             timer().bStart, timer().iTimer, booster().bExplosion, booster().iTimer}) {
        EXPECT_FALSE(Shown(widget)) << widget->gameObject().name << " in the menu";
    }

    // The next level picks the countdowns up where they stopped: after 1 s of play each has lost
    // about 1 s, and nothing for the time spent in the menu.
    game().OnButtonStart();
    RunSeconds(1);
    EXPECT_NEAR(timer().timer, timerLeft - 1, 0.05f);
    EXPECT_NEAR(booster().timer, boosterLeft - 1, 0.05f);
    EXPECT_TRUE(Shown(timer().iTimer));
    EXPECT_TRUE(Shown(booster().iTimer));
}

TEST_F(TimedBoosts, TheCoinTimerButtonSlidesAsideByItsWidthWhileRunningAndBackAtTheEnd)
{
    BootInPlayWithABall();
    engine::RectTransform& rect = *timer().bStart->gameObject().GetComponent<engine::RectTransform>();
    const float width = rect.sizeDelta().x;
    ASSERT_GT(width, 0);
    Watch(*timer().bStart, true);
    // 0.6 s is time enough for the slide to finish, so x is compared with its resting place and
    // not with a point on the way.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -width);
    EXPECT_TRUE(Shown(timer().bStart));
    // Only the bare end of its panel stays on screen: nothing it carries is cut at the edge.
    for (const auto& child : timer().bStart->gameObject().children()) {
        // Children switched off are skipped; one still active must end at or left of x = 0, the
        // screen's left edge.
        if (child->activeInHierarchy()) {
            EXPECT_LE(child->GetComponent<engine::RectTransform>()->WorldRect().xMax(), 0)
                << child->name << " shows cut at the screen's edge";
        }
    }
    EXPECT_TRUE(Shown(timer().iTimer)) << "the clock beside it tells the time left";
    sdk.videoReady = true;
    engine->Frame(FRAME);
    EXPECT_TRUE(timer().bStart->interactable) << "a running boost can be restarted";

    // Ten seconds come off the timer first, so a restart to TIME can be told from a press that did
    // nothing.
    RunSeconds(10);
    Watch(*timer().bStart, true);
    EXPECT_EQ(timer().timer, BonusTimer::TIME) << "a second video restarts the full duration";
    EXPECT_EQ(timer().Multiplicator(), 2u) << "and does not stack";

    // 0.25 s is spent within the next 0.3 s; the further 0.6 s then lets the button slide home to
    // x = 0.
    timer().timer = 0.25f;
    RunSeconds(0.3f);
    EXPECT_FALSE(timer().isBonus());
    EXPECT_EQ(timer().tTimer->text, "0:00");
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0);
    EXPECT_EQ(timer().tTimer->text, "0:00") << "kept while the timer is not running";
    for (const auto& child : timer().bStart->gameObject().children()) {
        EXPECT_TRUE(child->activeInHierarchy()) << child->name << " back on the face at rest";
    }
}

TEST_F(TimedBoosts, UnderReducedMotionTheCoinTimerButtonJumpsAsideAndBack)
{
    // Toggled before the boot. The single frame run after the video is much shorter than the 0.6 s
    // the test above allows for the slide, so the button has to jump to pass.
    Comfort::ToggleReducedMotion();
    BootInPlayWithABall();
    engine::RectTransform& rect = *timer().bStart->gameObject().GetComponent<engine::RectTransform>();
    const float width = rect.sizeDelta().x;
    Watch(*timer().bStart, true);
    engine->Frame(FRAME);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -width) << "at once, with no slide";
    timer().timer = 0.01f;
    RunSeconds(0.05f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0);
}

} // namespace
} // namespace Brevane::testing
