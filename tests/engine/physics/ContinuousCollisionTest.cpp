#include "PhysicsFixture.h"

#include "engine/Random.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

using ContinuousCollision = PhysicsTest;

TEST_F(ContinuousCollision, BallKeepsItsSpeedOverManyBouncesOffStillWalls)
{
    // A closed box; the ball's path is not aligned with anything, so it hits all four walls.
    Wall({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}})->SetMaterial(BOUNCY);
    Rigidbody2D* ball = Ball({0.3f, -0.7f}, {37.0f, 23.0f});
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(500);

    EXPECT_GT(log->collisions.size(), 100u);
    EXPECT_NEAR(ball->velocity().Length(), std::sqrt(37.0f * 37.0f + 23.0f * 23.0f), 1e-3f);
    const Vector2 p = Position(ball);
    EXPECT_LE(std::fabs(p.x), 1.9f + 1e-4f);
    EXPECT_LE(std::fabs(p.y), 1.9f + 1e-4f);
}

TEST_F(ContinuousCollision, AngleOfReflectionEqualsAngleOfIncidence)
{
    struct Case {
        float degrees;
        float speed;
    };
    for (const Case c : {Case{10, 5}, Case{30, 40}, Case{45, 300}, Case{80, 3000}, Case{90, 60}}) {
        SCOPED_TRACE(c.degrees);
        Engine local;
        GameObject* wall = local.scene().CreateRoot("floor");
        wall->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-1000, 0}, {1000, 0}})->SetMaterial(BOUNCY);
        // Angle measured from the floor; the ball comes down from the upper left.
        const float a = c.degrees * 0.017453292f;
        const Vector2 v{std::cos(a) * c.speed, -std::sin(a) * c.speed};
        GameObject* o = local.scene().CreateRoot("ball");
        o->transform().SetPosition({0, 0.5f, 0});
        o->AddComponent<CircleCollider2D>(0.1f)->SetMaterial(BOUNCY);
        auto* ball = o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = v});
        local.Frames(1 + static_cast<int>(1.0f / (std::sin(a) * c.speed * STEP)), STEP);

        const Vector2 after = ball->velocity();
        EXPECT_NEAR(after.x, v.x, 1e-3f * c.speed);
        EXPECT_NEAR(after.y, -v.y, 1e-3f * c.speed);
        EXPECT_GE(o->transform().position().y, 0.1f - 1e-4f);
    }
}

TEST_F(ContinuousCollision, FastBallStaysInsideTheRingForAMinuteOfPlay)
{
    // Scale 1.5 is the arena's starting size: a world radius of 2.25 crossed 4 times per step.
    Ring(1.5f);
    Random::InitState(7);
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 4; ++i) {
        const float a = Random::Range(0.0f, 6.2831853f);
        balls.push_back(Ball({Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)},
                             {std::sin(a) * 1000.0f, std::cos(a) * 1000.0f}, 0.15f));
    }
    // The balls ignore each other, as on the field.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            Physics2D::IgnoreCollision(*balls[i]->gameObject().GetComponent<CircleCollider2D>(),
                                       *balls[j]->gameObject().GetComponent<CircleCollider2D>());
        }
    }
    float worst = 0;
    for (int step = 0; step < 60 * 50; ++step) {
        Steps(1);
        for (Rigidbody2D* b : balls) {
            worst = std::max(worst, Position(b).Length());
        }
    }
    // The chord of a 100-gon of radius 2.25 lies 0.0011 inside the circle.
    EXPECT_LE(worst, 2.25f - 0.15f + 1e-3f);
    for (Rigidbody2D* b : balls) {
        EXPECT_NEAR(b->velocity().Length(), 1000.0f, 0.5f);
    }
}

TEST_F(ContinuousCollision, BallHittingAMovingKinematicCircleBouncesBackAtItsOwnSpeed)
{
    // The block moves left at 10 u/s by its transform; the ball flies right at 20 u/s into it.
    GameObject* block = Block({3, 0}, 0.5f);
    block->GetComponent<CircleCollider2D>()->SetMaterial(BOUNCY);
    Rigidbody2D* ball = Ball({0, 0}, {20, 0});
    for (int i = 0; i < 20; ++i) {
        block->transform().SetPosition({3 - 10 * STEP * static_cast<float>(i + 1), 0, 0});
        Steps(1);
    }
    // Sent back along the reflection off the moving body, but at the speed it came with: turning
    // blocks never pump energy into the balls.
    EXPECT_NEAR(ball->velocity().x, -20.0f, 1e-3f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(block->GetComponent<Rigidbody2D>()->velocity().x, -10.0f, 1e-3f);
    EXPECT_LT(Position(ball).x, block->transform().position().x - 0.6f + 1e-4f);
}

TEST_F(ContinuousCollision, AGlancingHitOffAMovingBlockTurnsTheBallButKeepsItsSpeed)
{
    // The block slides up at 10 u/s and meets a ball flying right at 10 u/s a little below its
    // centre line.
    GameObject* block = Block({2, -1.6f}, 0.5f);
    block->GetComponent<CircleCollider2D>()->SetMaterial(BOUNCY);
    Rigidbody2D* ball = Ball({0, 0}, {10, 0});
    for (int i = 0; i < 30; ++i) {
        block->transform().SetPosition({2, -1.6f + 10 * STEP * static_cast<float>(i + 1), 0});
        Steps(1);
    }
    EXPECT_NEAR(ball->velocity().Length(), 10.0f, 1e-3f);
    EXPECT_LT(ball->velocity().x, 0.0f) << "bounced back";
    EXPECT_GT(ball->velocity().y, 0.0f) << "turned the way the block moved";
}

TEST_F(ContinuousCollision, BlockMovedIntoARestingBallPushesItAheadAtAnyJump)
{
    for (const float jump : {0.05f, 0.5f, 3.0f, 40.0f}) {
        SCOPED_TRACE(jump);
        Engine local;
        GameObject* block = local.scene().CreateRoot("block");
        block->transform().SetPosition({-0.75f, 0.2f, 0});
        block->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        block->AddComponent<CircleCollider2D>(0.6f);
        GameObject* o = local.scene().CreateRoot("ball");
        o->AddComponent<CircleCollider2D>(0.1f)->SetMaterial(BOUNCY);
        auto* ball = o->AddComponent<Rigidbody2D>();
        local.Frame(STEP);

        float x = -0.75f;
        for (int i = 0; i < 5; ++i) {
            x += jump;
            block->transform().SetPosition({x, 0.2f, 0});
            local.Frame(STEP);
            const Vector2 d = o->transform().position().xy() - block->transform().position().xy();
            EXPECT_GE(d.Length(), 0.7f - 1e-3f);
            EXPECT_GT(d.x, 0.0f);
        }
        EXPECT_GT(ball->velocity().x, jump / STEP - 1e-3f);
    }
}

TEST_F(ContinuousCollision, BallSqueezedBetweenABlockAndAWallNeverCrossesTheWall)
{
    Wall({{1, -5}, {1, 5}});
    GameObject* block = Block({-1, 0}, 0.5f);
    Rigidbody2D* ball = Ball({0, 0}, {}, 0.1f);
    float x = -1;
    for (int i = 0; i < 60; ++i) {
        x += 0.05f;
        block->transform().SetPosition({x, 0, 0});
        Steps(1);
        EXPECT_LE(Position(ball).x, 0.9f + 1e-4f);
    }
}

TEST_F(ContinuousCollision, EveryBounceIsANewCollisionEnter)
{
    Wall({{-1, -5}, {-1, 5}})->SetMaterial(BOUNCY);
    Wall({{1, -5}, {1, 5}})->SetMaterial(BOUNCY);
    Rigidbody2D* ball = Ball({0, 0}, {40, 0});
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    // First bounce after 0.9 units, then one every 1.8 units: at 0.0225 s + k × 0.045 s.
    Steps(50);
    EXPECT_EQ(log->collisions.size(), 22u);
}

TEST_F(ContinuousCollision, ABallBouncingBackWithinAStepMeetsWhatLiesBehindIt)
{
    // The ball covers 1 unit per step: it hits the right block at x = 0.3 after 0.006 s, flies
    // back 0.55 to hit the left block, which lies outside everything its first path came near,
    // and has 0.15 left to fly right again.
    GameObject* right = Block({0.6f, 0}, 0.2f);
    GameObject* left = Block({-0.55f, 0}, 0.2f);
    Rigidbody2D* ball = Ball({0, 0}, {50, 0});
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    Steps(1);

    ASSERT_EQ(log->collisions.size(), 2u);
    EXPECT_EQ(&log->collisions[0].collider->gameObject(), right);
    EXPECT_EQ(&log->collisions[1].collider->gameObject(), left);
    ASSERT_EQ(log->triggers.size(), 2u);
    EXPECT_EQ(log->triggers[0]->gameObject().transform().parent(), &right->transform());
    EXPECT_EQ(log->triggers[1]->gameObject().transform().parent(), &left->transform());
    EXPECT_NEAR(Position(ball).x, -0.1f, 1e-4f);
    EXPECT_NEAR(ball->velocity().x, 50.0f, 1e-3f);
}

TEST_F(ContinuousCollision, RingFollowsItsScaleAsItGrows)
{
    EdgeCollider2D* ring = Ring(1.5f);
    Rigidbody2D* ball = Ball({0, 0}, {0, 200}, 0.1f);
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        const float s = 1.5f + 0.01f * static_cast<float>(i);
        ring->transform().SetLocalScale({s, s, s});
        Steps(1);
        const float r = Position(ball).Length();
        EXPECT_LE(r, 1.5f * s - 0.1f + 1e-3f);
        worst = std::max(worst, r);
    }
    // It did reach the grown walls.
    EXPECT_GT(worst, 1.5f * 3.0f - 0.5f);
}

TEST_F(ContinuousCollision, EqualBallsCollidingHeadOnSwapVelocities)
{
    Rigidbody2D* a = Ball({-1, 0}, {5, 0}, 0.2f);
    Rigidbody2D* b = Ball({1, 0}, {-5, 0}, 0.2f);
    Steps(25);
    EXPECT_NEAR(a->velocity().x, -5.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 5.0f, 1e-4f);
    EXPECT_LT(Position(a).x, Position(b).x);
}

} // namespace
} // namespace physics_test
