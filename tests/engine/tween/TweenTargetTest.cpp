/*
 * Checks what tweens do to the object they run on, from shakes and relative moves to anchored
 * moves of a rectangle. The tests make tweens on a target, advance the engine by frames of fixed
 * length and read the transform back; no tween is stepped by hand. Several tests interfere while
 * tweens run, by killing them, destroying the target or nudging it, and check what is left behind.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The members depend on each other in order: the engine must exist before the object is made in
// its scene, and the object before its transform is bound.
class TweenTargets : public ::testing::Test {
protected:
    Engine engine;
    GameObject* object = engine.scene().CreateRoot("target");
    Transform& target = object->transform();
    static constexpr float FRAME = 1.0f / 60.0f;
};

TEST_F(TweenTargets, EndlessShakesStayWithinTheirStrengthAroundTheStart)
{
    // The camera rig's position shake and a label's scale shake, each running for a minute.
    target.SetLocalPosition({3, -2, -5});
    Tweens::ShakePosition(target, {.duration = 0.1f, .strength = 0.1f, .vibrato = 5, .randomness = 90})
        .SetLoops(-1);
    GameObject* label = engine.scene().CreateRoot("label");
    Tweens::ShakeScale(label->transform(),
                       {.duration = 0.2f, .strength = 0.2f, .vibrato = 1, .randomness = 90})
        .SetLoops(-1);

    // The upper bounds alone would also hold for a shake that does nothing, so the widest offsets
    // are kept and must pass half of each strength.
    float widestMove = 0;
    float widestScale = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        engine.Frame(FRAME);
        const Vector3 p = target.localPosition();
        const float move = Vector2::Distance(p.xy(), {3, -2});
        // The extra 1e-4 allows for float rounding. If each loop took the shaken position as its
        // new start, the offset could drift past this bound over the minute's 600 or so loops.
        ASSERT_LE(move, 0.1f + 1e-4f) << "frame " << frame;
        ASSERT_EQ(p.z, -5);
        const Vector3 s = label->transform().localScale();
        ASSERT_LE(Vector2::Distance(s.xy(), {1, 1}), 0.2f + 1e-4f) << "frame " << frame;
        ASSERT_EQ(s.z, 1);
        widestMove = std::max(widestMove, move);
        widestScale = std::max(widestScale, Vector2::Distance(s.xy(), {1, 1}));
    }
    EXPECT_GT(widestMove, 0.05f);
    EXPECT_GT(widestScale, 0.1f);
}

TEST_F(TweenTargets, AFiniteShakeEndsWhereItStarted)
{
    target.SetLocalPosition({1, 1, 0});
    bool done = false;
    Tweens::ShakePosition(target, {.duration = 0.5f, .strength = 2, .vibrato = 20}).OnComplete([&] {
        done = true;
    });
    // 15 frames are 0.25 s, the middle of the shake; the 20 that follow bring it to about 0.58 s,
    // past its duration of 0.5 s.
    engine.Frames(15, FRAME);
    EXPECT_GT(Vector2::Distance(target.localPosition().xy(), {1, 1}), 0.0f);
    engine.Frames(20, FRAME);
    EXPECT_TRUE(done);
    EXPECT_NEAR(target.localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(target.localPosition().y, 1, 1e-5f);
}

TEST_F(TweenTargets, ShakesLeaveTheGamesRandomSequenceAlone)
{
    Random::InitState(42);
    const float expected = Random::value();
    // Seeding again rewinds the sequence, so the next draw must be the value just read. A shake
    // that took even one number from it would shift that draw.
    Random::InitState(42);
    Tweens::ShakePosition(target, {.duration = 0.1f, .strength = 1}).SetLoops(-1);
    engine.Frames(30, FRAME);
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(TweenTargets, KillLeavesTheTargetWhereItStandsAndSkipsTheCallback)
{
    GameObject* other = engine.scene().CreateRoot("other");
    bool completed = false;
    Tweens::LocalMove(target, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Tweens::Scale(target, 3, 1);
    Tweens::LocalMove(other->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    engine.Frames(4, 0.1f);

    // The count covers the move and the scale on this object, not the move on the other one. Four
    // frames of 0.1 s in a linear one-second move to 10 leave x at 4.
    EXPECT_EQ(Tweens::Kill(*object), 2);
    const Vector3 position = target.localPosition();
    const Vector3 scale = target.localScale();
    EXPECT_NEAR(position.x, 4, 1e-4f);
    engine.Frames(10, 0.1f);
    EXPECT_EQ(target.localPosition(), position);
    EXPECT_EQ(target.localScale(), scale);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->transform().localPosition().x, 10);
    EXPECT_EQ(Tweens::Kill(*object), 0);
}

TEST_F(TweenTargets, KillingAShakeKeepsItsCurrentOffset)
{
    Tweens::ShakePosition(target, {.duration = 1, .strength = 1, .vibrato = 4, .fadeOut = false})
        .SetLoops(-1);
    engine.Frames(7, FRAME);
    const Vector3 shaken = target.localPosition();
    ASSERT_NE(shaken, (Vector3{0, 0, 0}));
    // Unlike a shake that runs to its end, a killed one does not put the target back at its start.
    Tweens::Kill(*object);
    engine.Frames(30, FRAME);
    EXPECT_EQ(target.localPosition(), shaken);
}

TEST_F(TweenTargets, TweensOfADestroyedTargetDieSilently)
{
    bool completed = false;
    Tweens::Move(target, {5, 5, 0}, 0.5f).OnComplete([&] { completed = true; });
    Tweens::ShakeScale(target, {.duration = 0.1f, .strength = 1}).SetLoops(-1);
    engine.Frames(2, 0.1f);
    // The move has 0.3 s left and the shake has no end, so both can only go because their target
    // did. The fixture's object and target are not to be used from here on.
    Destroy(object);
    engine.Frames(10, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.System<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTargets, RelativeMovesAddUpWithEachOtherAndWithOtherMotion)
{
    target.SetLocalPosition({1, 1, 0});
    // The two moves overlap, and each must add its own share: if either wrote a whole position
    // worked out from its start, it would wipe out the other's progress and the later nudge on z.
    // The sum is (1 + 3, 1 + 2) = (4, 3).
    Tweens::MoveBy(target, {0, 2, 0}, 0.4f);
    Tweens::MoveBy(target, {3, 0, 0}, 0.2f).SetEase(Ease::Linear);
    engine.Frame(0.1f);
    // Something else nudges the same object meanwhile.
    target.SetLocalPosition(target.localPosition() + Vector3{0, 0, 7});
    engine.Frames(4, 0.1f);
    EXPECT_NEAR(target.localPosition().x, 4, 1e-5f);
    EXPECT_NEAR(target.localPosition().y, 3, 1e-5f);
    EXPECT_EQ(target.localPosition().z, 7);
}

TEST_F(TweenTargets, TheMarkerGrowsRisesAndGoesWhenItsMoveCompletes)
{
    GameObject* field = engine.scene().CreateRoot("field");
    const Template marker{"Prefabs/x10", [] {
                              return std::make_unique<GameObject>("x10");
                          }};
    GameObject* x10 = Instantiate(marker, field, {2, 3, 0});
    // The Ref tests false once the object is gone, which the raw pointer cannot tell.
    const Ref<GameObject> alive(x10);
    Tweens::Scale(x10->transform(), 2, 0.4f);
    Tweens::MoveBy(x10->transform(), {0, 2, 0}, 0.4f).OnComplete([x10] { Destroy(x10); });
    engine.Frames(3, 0.1f);
    ASSERT_TRUE(alive);
    // The fourth frame completes the 0.4 s move, and the Destroy in its callback has taken effect
    // by the time that frame returns.
    engine.Frame(0.1f);
    EXPECT_FALSE(alive);
}

TEST_F(TweenTargets, AnAnchoredMoveChangesOnlyTheRectanglesX)
{
    auto* rect = object->AddComponent<RectTransform>();
    rect->Set({.sizeDelta = {180, 90}, .anchoredPosition = {0, 40}});
    // The goal is the width negated, -180. The second tween then starts from there and has to land
    // on exactly 0.
    Tweens::AnchorPosX(*rect, -rect->sizeDelta().x, 0.5f);
    engine.Frames(5, 0.1f);
    EXPECT_EQ(rect->anchoredPosition().x, -180);
    EXPECT_NEAR(rect->anchoredPosition().y, 40, 1e-5f);
    Tweens::AnchorPosX(*rect, 0, 0.5f);
    engine.Frames(5, 0.1f);
    EXPECT_EQ(rect->anchoredPosition().x, 0);
}

} // namespace
