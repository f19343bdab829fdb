/*
 * Moves a ball with a trail through whole engine frames and checks which points the trail gathers,
 * when they expire and how width and colour change along it. Each step shifts the ball one unit up
 * in local space before running its frame, so a point's y tells which step recorded it. The
 * parent's offset of 10 on x shows that points are kept in world space.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A power of two, so sums of frames are exact in float and times can be compared with EXPECT_EQ.
constexpr float FRAME = 0.125f;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = engine.scene().CreateRoot("field");
        parent->transform().SetLocalPosition({10, 0, 0});
        ball = parent->CreateChild("ball");
        trail = ball->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
    }
    // One frame in which the ball moved one unit up.
    void Step()
    {
        ball->transform().SetLocalPosition(ball->transform().localPosition() + Vector3(0, 1, 0));
        engine.Frame(FRAME);
    }

    Engine engine;
    GameObject* parent = nullptr;
    GameObject* ball = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsTheWorldPositionAndGameTimeEveryFrame)
{
    Step();
    Step();
    ASSERT_EQ(trail->points().size(), 2u);
    EXPECT_EQ(trail->points()[0].position, Vector3(10, 1, 0));
    EXPECT_EQ(trail->points()[0].time, FRAME);
    EXPECT_EQ(trail->points()[1].position, Vector3(10, 2, 0));
    EXPECT_EQ(trail->points()[1].time, 2 * FRAME);
}

TEST_F(TrailRendererTest, PointsOlderThanTheTrailTimeAreDropped)
{
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    // At t = 1 the points of 0.5 s and later remain; those of 0.375 s and before are gone.
    ASSERT_EQ(trail->points().size(), 5u);
    EXPECT_EQ(trail->points().front().time, 0.5f);
    EXPECT_EQ(trail->points().front().position, Vector3(10, 4, 0));
    EXPECT_EQ(trail->points().back().time, 1.0f);
}

TEST_F(TrailRendererTest, PointsDoNotPileUpWhileGameTimeStandsStill)
{
    Step();
    Step();
    Time::SetTimeScale(0);
    // With no game time passing, the newest point is moved instead of being joined by others:
    // after 2 + 20 steps there are still two, the last at y = 22.
    for (int i = 0; i < 20; ++i) {
        Step();
    }
    ASSERT_EQ(trail->points().size(), 2u);
    EXPECT_EQ(trail->points().back().position, Vector3(10, 22, 0));
}

TEST_F(TrailRendererTest, NothingIsRecordedWhileInactiveOrDisabled)
{
    Step();
    // The whole test lasts 0.5 s of game time, so the first point is 0.375 s old at the end and
    // cannot expire and upset the counts.
    parent->SetActive(false);
    Step();
    parent->SetActive(true);
    trail->SetEnabled(false);
    Step();
    EXPECT_EQ(trail->points().size(), 1u);

    trail->SetEnabled(true);
    Step();
    EXPECT_EQ(trail->points().size(), 2u);
}

TEST_F(TrailRendererTest, ClearStartsTheTrailAgainFromTheNextPosition)
{
    Step();
    Step();
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    Step();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points()[0].position, Vector3(10, 3, 0));
}

TEST_F(TrailRendererTest, WidthAndColourBlendFromHeadToTail)
{
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    trail->startColor = Color::White();
    trail->endColor = Color::White().WithAlpha(0);
    // The argument is an age in seconds: 0.25 of the 0.5 s trail is half-way, so 0.4 falls to 0.2,
    // and an age past the end holds the end width.
    EXPECT_FLOAT_EQ(trail->WidthAt(0), 0.4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(trail->WidthAt(2), 0);
    EXPECT_EQ(trail->ColorAt(0.25f), (Color{1, 1, 1, 0.5f}));
}

} // namespace
