#include "PhysicsFixture.h"

#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

using Physics2DTest = PhysicsTest;

TEST_F(Physics2DTest, OverlapCircleAllFindsSolidsTriggersAndEdgesInCreationOrder)
{
    GameObject* near = Block({0.8f, 0}, 0.4f);
    Block({3, 0}, 0.4f);
    Rigidbody2D* ball = Ball({-0.5f, 0.2f}, {});
    EdgeCollider2D* wall = Wall({{-5, 1.2f}, {5, 1.2f}});
    Steps(1);

    const std::vector<Collider2D*> hits = Physics2D::OverlapCircleAll({0, 0}, 1.0f);
    const std::vector<Collider2D*> expected{near->GetComponent<CircleCollider2D>(),
                                            near->GetChild(0)->GetComponent<CircleCollider2D>(),
                                            ball->gameObject().GetComponent<CircleCollider2D>()};
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.5f}, 1.0f).back(), wall);
}

TEST_F(Physics2DTest, OverlapCircleAllSeesTransformsMovedSinceTheLastStep)
{
    GameObject* block = Block({5, 0}, 0.4f);
    Steps(1);
    block->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f).size(), 2u);
    // A block created this frame, before any step, is found too.
    GameObject* fresh = Block({-3, 0}, 0.4f);
    EXPECT_EQ(Physics2D::OverlapCircleAll({-3, 0}, 0.1f).front(), fresh->GetComponent<CircleCollider2D>());
    // The move still counts as the block's displacement over the next step.
    Steps(1);
    EXPECT_NEAR(block->GetComponent<Rigidbody2D>()->velocity().x, -250.0f, 1e-2f);
}

} // namespace
} // namespace physics_test
