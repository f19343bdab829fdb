#include "PhysicsFixture.h"

#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

using ContactMessages = PhysicsTest;

TEST_F(ContactMessages, TriggerFiresOncePerEntry)
{
    GameObject* block = Block({0, 0}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    // Bounces between walls at ±3, crossing the trigger on every pass; it is solid-ignored so
    // only the trigger sees it.
    Wall({{-3, -5}, {-3, 5}})->SetMaterial(BOUNCY);
    Wall({{3, -5}, {3, 5}})->SetMaterial(BOUNCY);
    Rigidbody2D* ball = Ball({-2, 0}, {10, 0});
    Physics2D::IgnoreCollision(*ball->gameObject().GetComponent<CircleCollider2D>(),
                               *block->GetComponent<CircleCollider2D>());

    // 1.5 s: the ball sits inside the trigger for 0.12 s, six steps, on each pass.
    Steps(10);
    EXPECT_EQ(onBlock->triggers.size(), 1u);
    Steps(65);
    // Passes start at x = -0.6 (t = 0.14 s), then every 0.58 s: 0.14, 0.72, 1.30.
    EXPECT_EQ(onBlock->triggers.size(), 3u);
    EXPECT_TRUE(onBlock->collisions.empty());
}

TEST_F(ContactMessages, APairIgnoredWhileBothAreInTheWorldStopsTouchingAtTheNextStep)
{
    // As a red ball joining a running level is told to ignore the blocks already on the field:
    // both shapes exist and have been stepped when the pair is ignored.
    GameObject* block = Block({0, 0}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({-3, 0}, {10, 0});
    Steps(5);
    ASSERT_TRUE(onBlock->collisions.empty());
    Physics2D::IgnoreCollision(*block->GetComponent<CircleCollider2D>(),
                               *ball->gameObject().GetComponent<CircleCollider2D>());
    Steps(20);
    EXPECT_TRUE(onBlock->collisions.empty());
    EXPECT_EQ(onBlock->triggers.size(), 1u) << "the trigger child still sees it";
    EXPECT_GT(Position(ball).x, 0.6f) << "flew through the solid";
}

TEST_F(ContactMessages, FastBallCrossingATriggerWithinOneStepStillEntersIt)
{
    GameObject* block = Block({0, 0}, 0.2f);
    auto* onBlock = block->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({-5, 0.25f}, {500, 0}, 0.1f);
    Physics2D::IgnoreCollision(*ball->gameObject().GetComponent<CircleCollider2D>(),
                               *block->GetComponent<CircleCollider2D>());
    auto* onBall = ball->gameObject().AddComponent<ContactLog>();
    Steps(2);
    ASSERT_EQ(onBlock->triggers.size(), 1u);
    EXPECT_EQ(onBlock->triggers[0], ball->gameObject().GetComponent<CircleCollider2D>());
    ASSERT_EQ(onBall->triggers.size(), 1u);
    EXPECT_EQ(onBall->triggers[0]->gameObject().name, "trigger");
}

TEST_F(ContactMessages, ABallPassingATriggerTouchesItWithinTheReachAndNotBeyond)
{
    // The trigger's radius 0.5 and the ball's 0.1 reach 0.6. Each ball passes its block's centre
    // at `miss`, the closest approach falling inside a step (the step's ends are both out of
    // reach), along an axis and along diagonals, where the path's box is far wider than the path.
    // The cases sit far apart in one world.
    struct Case {
        float miss;
        float heading;
        bool touches;
    };
    const std::vector<Case> cases{{0.599f, 0.0f, true},   {0.601f, 0.0f, false},  {0.599f, 45.0f, true},
                                  {0.601f, 45.0f, false}, {0.599f, 120.0f, true}, {0.601f, 120.0f, false}};
    std::vector<ContactLog*> logs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Vector2 centre{static_cast<float>(i) * 20.0f, 0};
        GameObject* block = Block(centre, 0.5f);
        logs.push_back(block->AddComponent<ContactLog>());
        const float a = cases[i].heading * 0.017453292f;
        const Vector2 along{std::cos(a), std::sin(a)};
        const Vector2 side{-along.y, along.x};
        // 30 u/s: 0.6 a step; the step's ends sit 0.3 before and after the closest approach.
        Rigidbody2D* ball = Ball(centre + along * -3.3f + side * cases[i].miss, along * 30.0f);
        Physics2D::IgnoreCollision(*ball->gameObject().GetComponent<CircleCollider2D>(),
                                   *block->GetComponent<CircleCollider2D>());
    }
    Steps(10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("miss " + std::to_string(cases[i].miss) + ", heading " + std::to_string(cases[i].heading));
        EXPECT_EQ(logs[i]->triggers.size(), cases[i].touches ? 1u : 0u);
    }
}

TEST_F(ContactMessages, ManyBodiesHitInOneStepAreReportedInRegistrationOrder)
{
    // A row of 80 balls created from right to left, all crossing a trigger line and meeting a
    // wall within the same step: wherever the world sweeps them from, their messages come in the
    // order the balls were created, as with a few.
    GameObject* line = Root("line");
    auto* lineEdge = line->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-100, 0.7f}, {100, 0.7f}});
    lineEdge->SetTrigger(true);
    auto* onLine = line->AddComponent<ContactLog>();
    EdgeCollider2D* wall = Wall({{-100, 1}, {100, 1}});
    auto* onWall = wall->gameObject().AddComponent<ContactLog>();
    std::vector<Collider2D*> balls;
    for (int i = 0; i < 80; ++i) {
        Rigidbody2D* ball = Ball({80.0f - 2.0f * static_cast<float>(i), 0.5f}, {0, 30});
        balls.push_back(ball->gameObject().GetComponent<CircleCollider2D>());
    }
    Steps(1);
    ASSERT_EQ(onLine->triggers.size(), balls.size());
    ASSERT_EQ(onWall->collisions.size(), balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(onLine->triggers[i], balls[i]) << i;
        EXPECT_EQ(onWall->collisions[i].collider, balls[i]) << i;
    }
}

TEST_F(ContactMessages, ReachBothTheColliderObjectAndItsBodyObject)
{
    GameObject* block = Block({0, 0}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    auto* onTriggerChild = block->GetChild(0)->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball({-2, 0}, {20, 0});
    auto* onBall = ball->gameObject().AddComponent<ContactLog>();
    Steps(10);

    auto* solid = block->GetComponent<CircleCollider2D>();
    auto* trigger = block->GetChild(0)->GetComponent<CircleCollider2D>();
    auto* ballCollider = ball->gameObject().GetComponent<CircleCollider2D>();
    // The trigger's child and the block (its body's object) each hear the trigger once.
    ASSERT_EQ(onTriggerChild->triggers.size(), 1u);
    EXPECT_EQ(onTriggerChild->triggers[0], ballCollider);
    ASSERT_EQ(onBlock->triggers.size(), 1u);
    // The solid hit: the block hears it once with the ball as `collider`, the ball with the block.
    ASSERT_EQ(onBlock->collisions.size(), 1u);
    EXPECT_EQ(onBlock->collisions[0].collider, ballCollider);
    EXPECT_EQ(onBlock->collisions[0].otherCollider, solid);
    EXPECT_NEAR(onBlock->collisions[0].normal.x, 1.0f, 1e-4f);
    EXPECT_TRUE(onTriggerChild->collisions.empty());
    ASSERT_EQ(onBall->collisions.size(), 1u);
    EXPECT_EQ(onBall->collisions[0].collider, solid);
    EXPECT_NEAR(onBall->collisions[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(onBall->collisions[0].relativeVelocity.x, 20.0f, 1e-3f);
    ASSERT_EQ(onBall->triggers.size(), 1u);
    EXPECT_EQ(onBall->triggers[0], trigger);
    // Bounced back.
    EXPECT_NEAR(ball->velocity().x, -20.0f, 1e-3f);
}

TEST_F(ContactMessages, IgnoredPairsNeverTouchNorTriggerUntilRestored)
{
    GameObject* block = Block({0, 0}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    auto* solid = block->GetComponent<CircleCollider2D>();
    auto* trigger = block->GetChild(0)->GetComponent<CircleCollider2D>();
    Rigidbody2D* ball = Ball({-2, 0}, {20, 0});
    auto& ballCollider = *ball->gameObject().GetComponent<CircleCollider2D>();
    Physics2D::IgnoreCollision(ballCollider, *solid);
    Physics2D::IgnoreCollision(*trigger, ballCollider);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*solid, ballCollider));

    Steps(20);
    EXPECT_TRUE(onBlock->collisions.empty());
    EXPECT_TRUE(onBlock->triggers.empty());
    EXPECT_GT(Position(ball).x, 2.0f);

    Physics2D::IgnoreCollision(ballCollider, *solid, false);
    Physics2D::IgnoreCollision(ballCollider, *trigger, false);
    ball->SetVelocity({-20, 0});
    Steps(20);
    EXPECT_EQ(onBlock->collisions.size(), 1u);
    EXPECT_EQ(onBlock->triggers.size(), 1u);
}

TEST_F(ContactMessages, APassableCircleIsSolidToBallsAndATriggerToWhatCrossesIt)
{
    // Each lane, apart from the others, holds a moving block and a ball fired across its path:
    // a block of two circles whose solid the crossing ball ignores, against one passable circle
    // crossed by the ball, and a plain ball against each kind of block. The passable circle must
    // give the crossing ball exactly what the solid and trigger pair gives it, and the plain ball
    // exactly the solid's bounce. The lanes lie where every coordinate has the same rounding, so
    // the same motion gives the same bits in each.
    const auto laneY = [](std::size_t i) { return 1024.0f + 16.0f * static_cast<float>(i); };
    struct Lane {
        bool passable;
        bool crossing;
        GameObject* block = nullptr;
        ContactLog* onBlock = nullptr;
        ContactLog* onBall = nullptr;
        Rigidbody2D* ball = nullptr;
    };
    std::vector<Lane> lanes{{false, true}, {true, true}, {false, false}, {true, false}};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        Lane& lane = lanes[i];
        const Vector2 centre{0, laneY(i)};
        if (lane.passable) {
            lane.block = Root("block");
            lane.block->transform().SetPosition(Vector3(centre));
            lane.block->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
            lane.block->AddComponent<CircleCollider2D>(0.5f)->SetPassable(true);
        } else {
            lane.block = Block(centre, 0.5f);
        }
        lane.onBlock = lane.block->AddComponent<ContactLog>();
        lane.ball = Ball(centre + Vector2{-3, 0.2f}, {20, 0});
        lane.onBall = lane.ball->gameObject().AddComponent<ContactLog>();
        auto& ballCollider = *lane.ball->gameObject().GetComponent<CircleCollider2D>();
        if (lane.crossing && lane.passable) {
            ballCollider.SetCrossesPassable(true);
        } else if (lane.crossing) {
            Physics2D::IgnoreCollision(ballCollider, *lane.block->GetComponent<CircleCollider2D>());
        }
    }
    for (int step = 0; step < 30; ++step) {
        // The blocks move, so the sweeps meet moving circles.
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            const float a = static_cast<float>(step) * 0.05f;
            lanes[i].block->transform().SetPosition({0.3f * std::sin(a), laneY(i) + 0.3f * std::cos(a), 0});
        }
        Steps(1);
    }

    for (std::size_t pair = 0; pair < 2; ++pair) {
        const Lane& twoCircles = lanes[pair * 2];
        const Lane& oneCircle = lanes[pair * 2 + 1];
        SCOPED_TRACE(twoCircles.crossing ? "crossing" : "plain");
        EXPECT_EQ(Position(oneCircle.ball).x, Position(twoCircles.ball).x);
        EXPECT_EQ(Position(oneCircle.ball).y - 16.0f, Position(twoCircles.ball).y);
        EXPECT_EQ(oneCircle.ball->velocity().x, twoCircles.ball->velocity().x);
        EXPECT_EQ(oneCircle.ball->velocity().y, twoCircles.ball->velocity().y);
        EXPECT_EQ(oneCircle.onBlock->collisions.size(), twoCircles.onBlock->collisions.size());
        EXPECT_EQ(oneCircle.onBlock->triggers.size(), twoCircles.crossing ? twoCircles.onBlock->triggers.size() : 0u)
            << "a plain ball meets no trigger in a passable circle";
    }
    const Lane& crossing = lanes[1];
    EXPECT_TRUE(crossing.onBlock->collisions.empty());
    ASSERT_EQ(crossing.onBlock->triggers.size(), 1u);
    EXPECT_EQ(crossing.onBall->triggers.size(), 1u);
    EXPECT_GT(Position(crossing.ball).x, 0.6f) << "flew through the circle";
    const Lane& plain = lanes[3];
    EXPECT_EQ(plain.onBlock->collisions.size(), 1u);
    EXPECT_LT(plain.ball->velocity().x, 0.0f) << "bounced back off the circle";
}

TEST_F(ContactMessages, LayersThatIgnoreEachOtherNeverTouchNorTriggerUntilRestored)
{
    // Two balls head-on, a ball crossing a block, and a ball at rest on the default layer that the
    // right one meets once it is through the left one.
    Rigidbody2D* left = Ball({-1, 0}, {10, 0});
    Rigidbody2D* right = Ball({1, 0}, {-10, 0});
    Rigidbody2D* outsider = Ball({-2.5f, 0}, {0, 0});
    GameObject* block = Block({5, 5}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    Rigidbody2D* crosser = Ball({3, 5}, {20, 0});
    auto collider = [](Rigidbody2D* body) { return body->gameObject().GetComponent<CircleCollider2D>(); };
    auto* onOutsider = outsider->gameObject().AddComponent<ContactLog>();
    // The group: layer 1 ignores itself. The block's solid and trigger sit on layer 2.
    for (Rigidbody2D* b : {left, right, crosser}) {
        collider(b)->SetLayer(1);
    }
    block->GetComponent<CircleCollider2D>()->SetLayer(2);
    block->GetChild(0)->GetComponent<CircleCollider2D>()->SetLayer(2);
    Physics2D::IgnoreLayerCollision(1, 1);
    Physics2D::IgnoreLayerCollision(2, 1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(1, 2));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 1));
    // The pair setting is its own.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*collider(left), *collider(right)));

    Steps(20);
    // The group passed through each other and the block; the outsider still met them.
    EXPECT_GT(Position(left).x, 2.0f);
    EXPECT_LT(Position(right).x, -2.0f);
    EXPECT_GT(Position(crosser).x, 6.0f);
    EXPECT_TRUE(onBlock->collisions.empty());
    EXPECT_TRUE(onBlock->triggers.empty());
    EXPECT_EQ(onOutsider->collisions.size(), 1u);
    EXPECT_LT(outsider->velocity().x, 0.0f);

    Physics2D::IgnoreLayerCollision(1, 1, false);
    Physics2D::IgnoreLayerCollision(1, 2, false);
    left->SetVelocity({-10, 0});
    right->SetVelocity({10, 0});
    crosser->SetVelocity({-20, 0});
    Steps(20);
    EXPECT_EQ(onBlock->collisions.size(), 1u);
    EXPECT_EQ(onBlock->triggers.size(), 1u);
    // Restored, the two met again and turned back.
    EXPECT_GT(left->velocity().x, 0.0f);
    EXPECT_LT(right->velocity().x, 0.0f);
}

TEST_F(ContactMessages, ACollidersNewLayerTakesEffectAtTheNextStep)
{
    GameObject* block = Block({0, 0}, 0.5f);
    auto* onBlock = block->AddComponent<ContactLog>();
    Physics2D::IgnoreLayerCollision(3, 0);
    Rigidbody2D* ball = Ball({-2, 0}, {20, 0});
    Steps(1);
    ball->gameObject().GetComponent<CircleCollider2D>()->SetLayer(3);
    Steps(20);
    EXPECT_TRUE(onBlock->collisions.empty());
    EXPECT_TRUE(onBlock->triggers.empty());
    EXPECT_GT(Position(ball).x, 2.0f);
}

TEST_F(ContactMessages, PairsIgnoredWhileHiddenStayIgnoredOnceShown)
{
    // The field is built hidden, its pairs ignored, then shown.
    GameObject* field = Root("field");
    field->SetActive(false);
    GameObject* wall = field->CreateChild("wall");
    auto* edge = wall->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{1, -5}, {1, 5}});
    GameObject* ball = field->CreateChild("ball");
    auto* circle = ball->AddComponent<CircleCollider2D>(0.1f);
    auto* body = ball->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {10, 0}});
    Physics2D::IgnoreCollision(*circle, *edge);
    field->SetActive(true);
    Steps(20);
    EXPECT_NEAR(ball->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 10.0f, 1e-5f);
}

TEST_F(ContactMessages, InactiveObjectsAreNotSimulatedNorTouched)
{
    Rigidbody2D* ball = Ball({0, 0}, {10, 0});
    ball->gameObject().SetActive(false);
    Steps(10);
    EXPECT_EQ(Position(ball), (Vector2{0, 0}));

    // A hidden wall lets the ball through; shown again, it stops it.
    EdgeCollider2D* wall = Wall({{1, -5}, {1, 5}});
    wall->gameObject().SetActive(false);
    ball->gameObject().SetActive(true);
    EXPECT_EQ(ball->velocity(), (Vector2{10, 0}));
    Steps(15);
    EXPECT_NEAR(Position(ball).x, 3.0f, 1e-4f);
    wall->gameObject().SetActive(true);
    ball->SetVelocity({-10, 0});
    Steps(15);
    EXPECT_GE(Position(ball).x, 1.1f - 1e-4f);
    EXPECT_NEAR(ball->velocity().x, 10.0f, 1e-4f);
}

TEST_F(ContactMessages, AnObjectKeepsHearingThroughItsOtherHooksOnceOneHookIsDestroyed)
{
    // The block loses one of its two logs between frames, then is hit: the other still hears, and
    // a log added afterwards hears too.
    GameObject* block = Block({0, 0}, 0.5f);
    auto* going = block->AddComponent<ContactLog>();
    auto* staying = block->AddComponent<ContactLog>();
    engine.scene().Destroy(going);
    Steps(1);
    ASSERT_EQ(block->GetComponents<ContactLog>().size(), 1u);
    auto* added = block->AddComponent<ContactLog>();
    Ball({-2, 0}, {20, 0});
    Steps(10);
    EXPECT_EQ(staying->collisions.size(), 1u);
    EXPECT_EQ(staying->triggers.size(), 1u);
    EXPECT_EQ(added->collisions.size(), 1u);
    EXPECT_EQ(added->triggers.size(), 1u);

    // Both gone: nothing on the block hears any more.
    engine.scene().Destroy(staying);
    engine.scene().Destroy(added);
    Steps(1);
    EXPECT_FALSE(block->hearsCollisions());
    EXPECT_FALSE(block->hearsTriggers());
}

// Hears contacts through the hooks of the class it derives from.
class InheritedLog : public ContactLog {};

// On its first collision, gives its object a log that hears the rest of the same delivery.
class AddsALog : public Component {
public:
    ContactLog* added = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override
    {
        if (added == nullptr) {
            added = gameObject().AddComponent<ContactLog>();
        }
    }
};

TEST_F(ContactMessages, HooksInheritedOrAddedByAnotherHookStillHearTheContact)
{
    GameObject* block = Block({0, 0}, 0.5f);
    auto* inherited = block->AddComponent<InheritedLog>();
    auto* onTriggerChild = block->GetChild(0)->AddComponent<InheritedLog>();
    Rigidbody2D* ball = Ball({-2, 0}, {20, 0});
    auto* adds = ball->gameObject().AddComponent<AddsALog>();
    Steps(10);

    EXPECT_EQ(inherited->collisions.size(), 1u);
    EXPECT_EQ(inherited->triggers.size(), 1u);
    EXPECT_EQ(onTriggerChild->triggers.size(), 1u);
    ASSERT_NE(adds->added, nullptr);
    ASSERT_EQ(adds->added->collisions.size(), 1u);
    EXPECT_EQ(adds->added->collisions[0].collider, block->GetComponent<CircleCollider2D>());
}

int g_targetHits = 0;

class RemoveWhatItHits : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        GameObject& hit = c.gameObject();
        // Out of the scene and destroyed at once, before the other side's turn.
        hit.parent()->RemoveChild(&hit);
    }
};

class CountHits : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { ++g_targetHits; }
};

// A static circle at the origin that counts its hits, under `holder` so a hook can take it out.
GameObject* CountedTarget(GameObject* holder)
{
    g_targetHits = 0;
    GameObject* target = holder->CreateChild("target");
    target->AddComponent<CircleCollider2D>(0.3f);
    target->AddComponent<CountHits>();
    return target;
}

TEST_F(ContactMessages, AHookMayRemoveTheOtherObjectAtOnce)
{
    GameObject* holder = Root("holder");
    CountedTarget(holder);
    Rigidbody2D* ball = Ball({-1, 0}, {20, 0});
    ball->gameObject().AddComponent<RemoveWhatItHits>();
    Steps(10);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_EQ(g_targetHits, 0);

    // Gone from the world too: sent back, the ball flies through where it was.
    ball->SetVelocity({20, 0});
    Steps(20);
    EXPECT_NEAR(Position(ball).x, 4.2f, 1e-3f);
}

TEST_F(ContactMessages, AnObjectRemovedAtOnceDropsOutOfTheStepsLaterContacts)
{
    // Two balls meet one target in the same step, each set to remove what it hits. The first
    // ball's hook takes the target away: the second ball's contact with it, and both balls'
    // triggers with its child, come later in the step and are not delivered.
    GameObject* holder = Root("holder");
    GameObject* target = CountedTarget(holder);
    target->CreateChild("trigger")->AddComponent<CircleCollider2D>(0.3f)->SetTrigger(true);
    std::vector<ContactLog*> logs;
    for (const float side : {-1.0f, 1.0f}) {
        Rigidbody2D* ball = Ball({side, 0}, {-20 * side, 0});
        logs.push_back(ball->gameObject().AddComponent<ContactLog>());
        ball->gameObject().AddComponent<RemoveWhatItHits>();
    }
    Steps(3);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_EQ(g_targetHits, 0);
    // The first ball heard its hit before its own hook ran (the target is gone since).
    EXPECT_EQ(logs[0]->collisions.size(), 1u);
    EXPECT_TRUE(logs[1]->collisions.empty());
    EXPECT_TRUE(logs[0]->triggers.empty());
    EXPECT_TRUE(logs[1]->triggers.empty());
}

// On a block's trigger child: hearing a trigger, takes the block away at once, moving the child
// out of it first when `keepSelf`.
class RemoveTheBlock : public Component {
public:
    bool keepSelf = false;
    void OnTriggerEnter2D(Collider2D&) override
    {
        GameObject* block = gameObject().parent();
        if (block == nullptr) {
            return;
        }
        if (keepSelf) {
            gameObject().SetParent(nullptr);
        }
        block->parent()->RemoveChild(block);
    }
};

// Counts the triggers it hears in a counter that outlives it.
class CountTriggers : public Component {
public:
    int* count = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*count; }
};

TEST_F(ContactMessages, AHookThatRemovesTheBodysObjectEndsWhatWouldHearItAfter)
{
    // The hook on the trigger's own object takes the block (its body's object) away: the block
    // hears nothing, and what follows the hook on the own object hears the trigger only if that
    // object is still there.
    for (const bool keepSelf : {false, true}) {
        SCOPED_TRACE(keepSelf ? "the child moved out first" : "the child goes with the block");
        const float y = keepSelf ? 10.0f : 0.0f;
        GameObject* holder = Root("holder");
        GameObject* block = holder->CreateChild("block");
        block->transform().SetPosition({0, y, 0});
        block->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        int heardByBlock = 0;
        block->AddComponent<CountTriggers>()->count = &heardByBlock;
        GameObject* child = block->CreateChild("trigger");
        child->AddComponent<CircleCollider2D>(0.5f)->SetTrigger(true);
        child->AddComponent<RemoveTheBlock>()->keepSelf = keepSelf;
        int heardAfterOnChild = 0;
        child->AddComponent<CountTriggers>()->count = &heardAfterOnChild;
        Ball({-2, y}, {20, 0});
        Steps(10);
        EXPECT_EQ(holder->childCount(), 0u);
        EXPECT_EQ(heardByBlock, 0);
        EXPECT_EQ(heardAfterOnChild, keepSelf ? 1 : 0);
    }
}

} // namespace
} // namespace physics_test
