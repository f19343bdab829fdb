#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, ForceActsOverTheNextStepAndImpulseAtOnce)
{
    Rigidbody2D* light = Ball({0, 0}, {});
    Rigidbody2D* heavy = Ball({5, 0}, {});
    heavy->SetMass(4);

    light->AddForce({500, 0});
    heavy->AddForce({500, 0});
    EXPECT_EQ(light->velocity(), (Vector2{}));
    Steps(1);
    // velocity += force × step ÷ mass, once.
    EXPECT_NEAR(light->velocity().x, 10.0f, 1e-5f);
    EXPECT_NEAR(heavy->velocity().x, 2.5f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(light->velocity().x, 10.0f, 1e-5f);

    light->AddForce({0, 3}, ForceMode2D::Impulse);
    heavy->AddForce({0, 3}, ForceMode2D::Impulse);
    EXPECT_NEAR(light->velocity().y, 3.0f, 1e-6f);
    EXPECT_NEAR(heavy->velocity().y, 0.75f, 1e-6f);
}

TEST_F(Rigidbody2DTest, DynamicBodyWritesItsPositionBackAndTakesTeleports)
{
    Rigidbody2D* ball = Ball({1, 2}, {5, -10});
    Steps(10);
    EXPECT_NEAR(Position(ball).x, 2.0f, 1e-5f);
    EXPECT_NEAR(Position(ball).y, 0.0f, 1e-5f);
    EXPECT_EQ(ball->position(), Position(ball));

    ball->transform().SetPosition({-3, 0, 0});
    Steps(1);
    EXPECT_NEAR(Position(ball).x, -2.9f, 1e-5f);
    EXPECT_NEAR(Position(ball).y, -0.2f, 1e-5f);
}

TEST_F(Rigidbody2DTest, KinematicVelocityIsItsDisplacementOverTheStep)
{
    GameObject* block = Block({0, 0});
    auto* body = block->GetComponent<Rigidbody2D>();
    Steps(1);
    block->transform().SetPosition({0.1f, -0.2f, 0});
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -10.0f, 1e-4f);
    Steps(1);
    EXPECT_EQ(body->velocity(), (Vector2{}));
    // Only dynamic bodies take a velocity or a force.
    body->SetVelocity({3, 3});
    body->AddForce({100, 0});
    Steps(1);
    EXPECT_EQ(block->transform().position(), (Vector3{0.1f, -0.2f, 0}));
}

TEST_F(Rigidbody2DTest, TimeScaleZeroOrFixedStepZeroStopsPhysics)
{
    Rigidbody2D* ball = Ball({0, 0}, {10, 0});
    Time::SetTimeScale(0);
    Steps(10);
    EXPECT_EQ(Position(ball), (Vector2{0, 0}));
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0);
    Steps(10);
    EXPECT_EQ(Position(ball), (Vector2{0, 0}));
    Time::SetFixedDeltaTime(STEP);
    Steps(1);
    EXPECT_NEAR(Position(ball).x, 0.2f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ChildColliderWithoutABodyMovesWithTheParentsBody)
{
    // The collider sits 1 unit right of the body, on a child object.
    Rigidbody2D* ball = Ball({0, 0}, {10, 0});
    ball->gameObject().GetComponent<CircleCollider2D>()->SetEnabled(false);
    GameObject* child = ball->gameObject().CreateChild("shape");
    child->transform().SetLocalPosition({1, 0, 0});
    auto* shape = child->AddComponent<CircleCollider2D>(0.1f);
    shape->SetMaterial(BOUNCY);
    Wall({{3, -5}, {3, 5}});
    EXPECT_EQ(shape->attachedRigidbody(), ball);

    Steps(5);
    EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5f);
    // The child's circle reaches the wall (at x = 2.9) while the body is at 1.9.
    Steps(5);
    EXPECT_NEAR(ball->velocity().x, -10.0f, 1e-4f);
    EXPECT_NEAR(Position(ball).x, 1.9f - 0.1f, 1e-4f);

    // A body added later takes over the child's collider.
    auto* own = child->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Static});
    EXPECT_EQ(shape->attachedRigidbody(), own);
    // The ball, left without a collider, flies on and carries the child's static body along.
    Steps(5);
    EXPECT_NEAR(Position(ball).x, 0.8f, 1e-4f);
    EXPECT_NEAR(child->transform().position().x, 1.8f, 1e-4f);
    EXPECT_EQ(shape->attachedRigidbody(), own);

    // Taken away again, the parent's body has the collider back, at once and after the next step.
    own->SetEnabled(false);
    EXPECT_EQ(shape->attachedRigidbody(), ball);
    Steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), ball);
}

} // namespace
} // namespace physics_test
