/*
 * Checks when tweens advance, finish and call back, measured in engine frames of chosen lengths.
 * Making a tween does not move its target; running frames does, and the expected values follow
 * from how much of the duration those frames cover. The cases include frozen game time, loops, a
 * zero duration, and tweens made in the middle of a frame or from another tween's callback.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class TweenTiming : public ::testing::Test {
protected:
    Engine engine;
    GameObject* object = engine.scene().CreateRoot("target");
    Transform& target = object->transform();
};

TEST_F(TweenTiming, AMoveEndsExactlyAtItsTargetOnceItsDurationHasPassed)
{
    const Vector3 goal{10, -4, 2};
    // 0.03 does not divide 0.5, so the 17th frame lands at 0.51 and the move has to stop at its
    // goal instead of passing it; 0.125 meets the end exactly.
    for (const float frame : {0.1f, 1.0f / 60.0f, 0.02f, 0.03f, 0.125f}) {
        SCOPED_TRACE(frame);
        target.SetPosition({0, 0, 0});
        const float start = Time::time();
        bool done = false;
        Tweens::Move(target, goal, 0.5f).OnComplete([&] { done = true; });
        // The 1e-4 margin keeps a float sum just short of 0.5 from asking for one more frame. The
        // same condition inside the loop skips the in-flight checks after the last frame.
        while (Time::time() - start < 0.5f - 1e-4f) {
            engine.Frame(frame);
            if (Time::time() - start < 0.5f - 1e-4f) {
                EXPECT_FALSE(done);
                EXPECT_LT(target.position().x, goal.x);
            }
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(target.position(), goal);
    }
}

TEST_F(TweenTiming, DefaultEasingSlowsDownAndLinearDoesNot)
{
    Tweens::LocalMove(target, {100, 0, 0}, 1);
    GameObject* other = engine.scene().CreateRoot("linear");
    Tweens::LocalMove(other->transform(), {100, 0, 0}, 1).SetEase(Ease::Linear);
    engine.Frames(5, 0.1f);
    // Half-way in time, a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the distance.
    EXPECT_NEAR(target.localPosition().x, 75, 0.01f);
    EXPECT_NEAR(other->transform().localPosition().x, 50, 0.01f);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes)
{
    GameObject* overlay = engine.scene().CreateRoot("overlay");
    Tweens::LocalMove(target, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::LocalMove(overlay->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine.Frames(2, 0.1f);
    Time::SetTimeScale(0);
    // These frames still last 0.1 s of real time, so the overlay goes on from 2 to 5 while the
    // target waits at 2. The target then needs eight more frames at scale 1 for its remaining 0.8
    // s.
    engine.Frames(3, 0.1f);
    EXPECT_NEAR(target.localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(overlay->transform().localPosition().x, 5, 1e-4f);
    Time::SetTimeScale(1);
    engine.Frames(8, 0.1f);
    EXPECT_EQ(target.localPosition().x, 10);
}

// Makes a tween from its `Update` on one chosen frame.
class StartsTween : public Component {
public:
    std::function<void()> make;
    void Update() override
    {
        if (make) {
            make();
            // Emptied after the call, so later frames make no second tween and the callable is not
            // destroyed before it has run.
            make = nullptr;
        }
    }
};

TEST_F(TweenTiming, ATweenMadeDuringAFrameCountsFromThatFrame)
{
    auto* starter = object->AddComponent<StartsTween>();
    engine.Frame(0.1f);
    target.SetLocalPosition({1, 0, 0});
    starter->make = [&] {
        Tweens::LocalMove(target, {2, 0, 0}, 0.3f).SetEase(Ease::Linear);
    };
    // Counted from the frame before, the tween would already stand at 1 + 0.1 / 0.3 = 1.33 here
    // and would end a frame early.
    engine.Frame(0.1f);
    EXPECT_EQ(target.localPosition().x, 1); // progress 0 on its first pass
    engine.Frames(2, 0.1f);
    EXPECT_LT(target.localPosition().x, 2);
    engine.Frame(0.1f);
    EXPECT_EQ(target.localPosition().x, 2);
}

TEST_F(TweenTiming, ATweenMadeByACompletionCallbackJoinsAtTheNextPass)
{
    // A bonus block's death: a move to the centre, then a shrink once there.
    target.SetPosition({4, 4, 0});
    bool shrunk = false;
    Tweens::Move(target, {0, 0, 0}, 0.5f).OnComplete([&] {
        Tweens::Scale(target, 0, 0.25f).SetEase(Ease::Linear).OnComplete([&] { shrunk = true; });
    });
    engine.Frames(5, 0.1f);
    EXPECT_EQ(target.position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(target.localScale().x, 1);
    // The shrink counts from the frame in which the move ended: one frame later it is at 0.1 /
    // 0.25 = 0.4, so the scale is 0.6. Its end falls in the third frame, at 0.3 s.
    engine.Frame(0.1f);
    EXPECT_NEAR(target.localScale().x, 0.6f, 1e-4f);
    engine.Frame(0.1f);
    EXPECT_FALSE(shrunk);
    engine.Frame(0.1f);
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(target.localScale(), (Vector3{0, 0, 0}));
}

TEST_F(TweenTiming, LoopsRestartAndCompleteOnceAfterTheLast)
{
    int completions = 0;
    Tweens::LocalMove(target, {10, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    engine.Frames(3, 0.1f); // half-way through the second loop
    EXPECT_NEAR(target.localPosition().x, 5, 1e-3f);
    // At 0.5 s two loops have ended without a callback; only the end of the third, at 0.6 s, may
    // run it.
    engine.Frames(2, 0.1f);
    EXPECT_EQ(completions, 0);
    engine.Frame(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target.localPosition().x, 10);
    engine.Frames(10, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.System<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete)
{
    bool completed = false;
    Tween& tween = Tweens::Scale(target, 2, 0.1f).SetLoops(-1).OnComplete([&] { completed = true; });
    // The Ref shows whether the tween still exists, where the plain reference would dangle. The
    // 600 frames are ten seconds, about 100 loops.
    const Ref<Tween> handle(&tween);
    engine.Frames(600, 1.0f / 60.0f);
    EXPECT_FALSE(completed);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->isActive());
}

TEST_F(TweenTiming, AZeroDurationTweenJumpsToItsEndOnTheNextPass)
{
    int completions = 0;
    Tweens::LocalMove(target, {3, 3, 3}, 0).OnComplete([&] { ++completions; });
    // Even with no duration the target stays put until a frame runs, which then brings both the
    // jump and the callback.
    EXPECT_EQ(target.localPosition(), (Vector3{0, 0, 0}));
    engine.Frame(0.1f);
    EXPECT_EQ(target.localPosition(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
}

} // namespace
