/*
 * Checks when delayed calls, repeating calls and callback tasks run, in game time and in real
 * time, and how the clock and the fixed steps advance. The tests schedule work on a component,
 * advance the engine by frames of a known length, and look at what was recorded. Nothing runs
 * between frames, so the number of frames times their length decides what is due. Time scale and
 * fixed step are changed through static Time calls that act on the running engine.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class Caller : public Component {
public:
    std::vector<float> pings;
    // Stays at -1 until ScheduleZero has run, so an expected 0 also proves that the method got
    // that far.
    int pingsAtReturn = -1;
    // Records the game time of the run, not the time the call was due.
    void Ping() { pings.push_back(Time::time()); }
    void ScheduleZero()
    {
        Invoke(&Caller::Ping, 0);
        // Read while still inside the scheduling method: a call run on the spot would already have
        // been counted here.
        pingsAtReturn = static_cast<int>(pings.size());
    }
};

/// Writes its number into a shared log when called.
class Logger : public Component {
public:
    // Not owned, and used without a check, so it must be set before a scheduled Log comes due.
    std::vector<int>* log = nullptr;
    int id = 0;
    void Log() { log->push_back(id); }
};

class NamedCallTest : public ::testing::Test {
protected:
    Engine engine;
    // The engine is declared first because this initializer needs its scene; the pointer does not
    // own the component.
    Caller* caller = engine.scene().CreateRoot("caller")->AddComponent<Caller>();
};

TEST_F(NamedCallTest, AZeroDelayCallNeverRunsInsideTheCallThatScheduledIt)
{
    caller->ScheduleZero();
    EXPECT_EQ(caller->pingsAtReturn, 0);
    EXPECT_TRUE(caller->pings.empty());
    engine.Frame(0.01f);
    EXPECT_EQ(caller->pings.size(), 1u);
}

TEST_F(NamedCallTest, CallsScheduledByDueCallsWaitForTheNextFrame)
{
    // In either clock: a game-time call runs before the real-time ones of its frame, so a real-time
    // task it schedules with no delay is already due when they run.
    for (const bool outerUnscaled : {false, true}) {
        for (const bool innerUnscaled : {false, true}) {
            SCOPED_TRACE(testing::Message() << "outer unscaled " << outerUnscaled << ", inner " << innerUnscaled);
            // Both callbacks write here by reference, so it must live until the frames below have
            // run them.
            std::vector<long long> frames;
            caller->InvokeCallback(
                0,
                [&, innerUnscaled] {
                    // The outer task records its frame number, then schedules the inner one with
                    // no delay. The inner flag is captured by value, and the four passes cover
                    // each pairing of the two clocks.
                    frames.push_back(Time::frameCount());
                    caller->InvokeCallback(
                        0, [&] { frames.push_back(Time::frameCount()); }, innerUnscaled);
                },
                outerUnscaled);
            engine.Frames(3, 0.01f);
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[1], frames[0] + 1);
        }
    }
}

TEST_F(NamedCallTest, GameTimeCallsWaitWhileTimeIsStoppedAndRealTimeOnesDoNot)
{
    bool gameRan = false;
    bool realRan = false;
    caller->InvokeCallback(
        0.5f, [&] { gameRan = true; }, false);
    caller->InvokeCallback(
        0.5f, [&] { realRan = true; }, true);
    // With a scale of 0, sixty frames add one second of real time and no game time, so just the
    // real-time task reaches its 0.5 s.
    Time::SetTimeScale(0);
    engine.Frames(60, 1.0f / 60);
    EXPECT_FALSE(gameRan);
    EXPECT_TRUE(realRan);
    Time::SetTimeScale(1);
    // Thirty frames make exactly 0.5 s; the extra one keeps float rounding from leaving the call a
    // hair short of due.
    engine.Frames(31, 1.0f / 60);
    EXPECT_TRUE(gameRan);
}

TEST_F(NamedCallTest, RepeatingFromZeroRunsAtOnceThenEverySecondOfGameTime)
{
    caller->InvokeRepeating(&Caller::Ping, 0, 1);
    engine.Frame(0.1f);
    ASSERT_EQ(caller->pings.size(), 1u) << "due at once: runs in the first frame";
    for (int i = 0; i < 40; ++i) {
        engine.Frame(0.1f); // 4 s more
    }
    // Game time is now about 4.1 s, so the calls due at 0, 1, 2, 3 and 4 have run.
    ASSERT_EQ(caller->pings.size(), 5u);
    // Due at 0, 1, 2, 3, 4: each runs in the first 0.1 s frame that reaches its time, so the
    // rhythm does not drift with the frames.
    for (std::size_t k = 1; k < caller->pings.size(); ++k) {
        EXPECT_GE(caller->pings[k], static_cast<float>(k) - 1e-4f);
        EXPECT_LT(caller->pings[k], static_cast<float>(k) + 0.1f + 1e-4f);
    }
}

TEST_F(NamedCallTest, ACallDueAtTRunsInTheFirstFrameWhoseTimeReachesT)
{
    caller->Invoke(&Caller::Ping, 0.25f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_TRUE(caller->pings.empty());
    // The frames end at 0.1, 0.2 and 0.3 s. The third is the first to reach 0.25 s, and the call
    // sees 0.3 as the current time.
    engine.Frame(0.1f);
    ASSERT_EQ(caller->pings.size(), 1u);
    EXPECT_NEAR(caller->pings[0], 0.3f, 1e-5f);
}

TEST_F(NamedCallTest, DueCallsRunByTimeThenInTheOrderScheduledAndADestroyedOwnersCallIsDropped)
{
    std::vector<int> log;
    std::vector<Logger*> loggers;
    for (int i = 0; i < 6; ++i) {
        auto* logger = engine.scene().CreateRoot("logger")->AddComponent<Logger>();
        logger->log = &log;
        logger->id = i;
        loggers.push_back(logger);
    }
    // Two rounds, so the second reuses the places the first round's calls left.
    for (int round = 0; round < 2; ++round) {
        log.clear();
        // Sorted by delay this gives 1 and 3 at 0.1 s, 2 and 5 at 0.2 s, then 0 and 4 at 0.3 s;
        // equal delays keep the order of scheduling.
        const float delays[] = {0.3f, 0.1f, 0.2f, 0.1f, 0.3f, 0.2f};
        for (int i = 0; i < 6; ++i) {
            if (loggers[static_cast<std::size_t>(i)] != nullptr) {
                loggers[static_cast<std::size_t>(i)]->Invoke(&Logger::Log, delays[i]);
            }
        }
        // A task due with the 0.2 s calls, scheduled after them, runs after them.
        caller->InvokeCallback(
            0.2f, [&] { log.push_back(100 + round); }, false);
        if (round == 0) {
            // Destroyed after its call was scheduled, so the pending call loses its owner and 4
            // must not show up in the log. The pointer is cleared so that the second round skips
            // it.
            engine.scene().Destroy(loggers[4]);
            loggers[4] = nullptr;
        }
        // Runs 0.4 s, past the longest delay, so no call is left over for the next round.
        engine.Frames(40, 0.01f);
        EXPECT_EQ(log, (std::vector<int>{1, 3, 2, 5, 100 + round, 0})) << "round " << round;
    }
}

TEST_F(NamedCallTest, NamedCallsSurviveDeactivationButTasksDoNot)
{
    bool taskRan = false;
    caller->Invoke(&Caller::Ping, 0.2f);
    caller->InvokeCallback(
        0.2f, [&] { taskRan = true; }, false);
    caller->gameObject().SetActive(false);
    // Half a second passes, well beyond both 0.2 s delays, so the task is missing because it was
    // dropped and not because it was still waiting.
    engine.Frames(5, 0.1f);
    EXPECT_EQ(caller->pings.size(), 1u);
    EXPECT_FALSE(taskRan);
}

TEST_F(NamedCallTest, AFrameIsCappedAtAThirdOfASecondAndScaledByTimeScale)
{
    engine.Frame(5.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    Time::SetTimeScale(0.5f);
    engine.Frame(0.2f);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.2f, 1e-6f);
    // The first frame counts as 1/3 s instead of 5 s, and the second adds 0.2 × 0.5 = 0.1 s, about
    // 0.433 s in all.
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f + 0.1f, 1e-5f);
}

class Stepper : public Component {
public:
    int fixedSteps = 0;
    float stepSeen = 0;
    void FixedUpdate() override
    {
        ++fixedSteps;
        // Read inside FixedUpdate, where deltaTime gives the length of the fixed step.
        stepSeen = Time::deltaTime();
    }
};

TEST_F(NamedCallTest, PhysicsStepsFollowGameTimeAndStopWithAZeroStep)
{
    auto* s = engine.scene().CreateRoot("s")->AddComponent<Stepper>();
    engine.Frame(0.01f); // Start
    engine.Frames(50, 0.02f);
    // One second of game time in steps of 0.02 s makes 50 steps; the tolerance of one allows for
    // time carried over from the frame before and for rounding.
    EXPECT_NEAR(s->fixedSteps, 50, 1);
    EXPECT_FLOAT_EQ(s->stepSeen, 0.02f);
    const int before = s->fixedSteps;
    // Steps of zero length could never catch up with game time, so a zero step has to mean no
    // steps at all.
    Time::SetFixedDeltaTime(0);
    engine.Frames(10, 0.02f);
    EXPECT_EQ(s->fixedSteps, before);
}

} // namespace
