#include "PhysicsFixture.h"

#include "engine/Random.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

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

struct Item {
    GameObject* object;
    Collider2D* collider;
    bool segment;
};

// What a search of every item finds for the disc at `at` of radius `r`, in id order.
std::vector<Collider2D*> BruteForce(const std::vector<Item>& items, Vector2 at, float r)
{
    std::vector<Collider2D*> expected;
    for (const Item& item : items) {
        const Vector3 p = item.object->transform().position();
        bool hit;
        if (item.segment) {
            const auto& pts = static_cast<EdgeCollider2D*>(item.collider)->points();
            const Vector2 a = pts[0] + p.xy();
            const Vector2 b = pts[1] + p.xy();
            const Vector2 e = b - a;
            const float u = std::clamp(Vector2::Dot(at - a, e) / e.SqrLength(), 0.0f, 1.0f);
            hit = Vector2::Distance(at, a + e * u) <= r;
        } else {
            hit = Vector2::Distance(at, p.xy()) <= r + static_cast<CircleCollider2D*>(item.collider)->radius();
        }
        if (hit) {
            expected.push_back(item.collider);
        }
    }
    std::sort(expected.begin(), expected.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->id() < y->id(); });
    return expected;
}

TEST_F(Physics2DTest, OverlapCircleAllMatchesABruteForceSearchWhileShapesMoveComeAndGo)
{
    // Circles of many sizes and long segments, moved, resized, hidden and replaced at random: the
    // grid must keep finding exactly what a search of every shape finds.
    Random::InitState(99);
    std::vector<Item> items;
    auto spawn = [&] {
        GameObject* o = Root("item");
        o->transform().SetPosition({Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f), 0});
        const bool segment = Random::Range(0, 4) == 0;
        Collider2D* c = nullptr;
        if (segment) {
            c = o->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-Random::Range(0.1f, 12.0f), 0}, {3, 2}});
        } else {
            o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
            c = o->AddComponent<CircleCollider2D>(Random::Range(0.05f, 4.0f));
        }
        items.push_back({o, c, segment});
    };
    for (int i = 0; i < 300; ++i) {
        spawn();
    }
    for (int step = 0; step < 60; ++step) {
        for (Item& item : items) {
            const Vector3 p = item.object->transform().position();
            item.object->transform().SetPosition(
                {p.x + Random::Range(-2.0f, 2.0f), p.y + Random::Range(-2.0f, 2.0f), 0});
        }
        for (int k = 0; k < 10; ++k) {
            const auto i = static_cast<std::size_t>(Random::Range(0, static_cast<int>(items.size())));
            engine.scene().DetachAndDestroy(items[i].object);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            spawn();
        }
        Steps(1);
        for (int q = 0; q < 20; ++q) {
            const Vector2 at{Random::Range(-35.0f, 35.0f), Random::Range(-35.0f, 35.0f)};
            const float r = Random::Range(0.0f, 6.0f);
            ASSERT_EQ(Physics2D::OverlapCircleAll(at, r), BruteForce(items, at, r))
                << "step " << step << " query " << q;
        }
    }
}

TEST_F(Physics2DTest, OverlapCircleAllMatchesABruteForceSearchWhileSmallBlocksTurnRestAndJump)
{
    // Small kinematic blocks, as a field's: most move a little at most steps, some rest for a
    // while and start again, now and then one jumps far away and back, some are replaced. Queries
    // come between steps and after transforms moved, as a tap's do.
    Random::InitState(7);
    std::vector<Item> items;
    std::vector<int> restUntil;
    auto spawn = [&] {
        GameObject* o = Root("block");
        o->transform().SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-20.0f, 20.0f), 0});
        o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        items.push_back({o, o->AddComponent<CircleCollider2D>(Random::Range(0.1f, 0.7f)), false});
        restUntil.push_back(0);
    };
    for (int i = 0; i < 400; ++i) {
        spawn();
    }
    for (int step = 0; step < 80; ++step) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (step < restUntil[i]) {
                continue;
            }
            Transform& t = items[i].object->transform();
            const Vector3 p = t.position();
            const int roll = Random::Range(0, 100);
            if (roll < 4) {
                restUntil[i] = step + Random::Range(1, 8);
            } else if (roll < 5) {
                t.SetPosition({p.x > 100 ? Random::Range(-20.0f, 20.0f) : 400.0f, p.y, 0});
            } else {
                t.SetPosition({p.x + Random::Range(-0.3f, 0.3f), p.y + Random::Range(-0.3f, 0.3f), 0});
            }
        }
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(Random::Range(0, static_cast<int>(items.size())));
            engine.scene().DetachAndDestroy(items[i].object);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            restUntil.erase(restUntil.begin() + static_cast<std::ptrdiff_t>(i));
            spawn();
        }
        if (step % 2 == 0) {
            Steps(1);
        }
        for (int q = 0; q < 20; ++q) {
            const Vector2 at = q == 0 ? Vector2{400, Random::Range(-20.0f, 20.0f)}
                                      : Vector2{Random::Range(-22.0f, 22.0f), Random::Range(-22.0f, 22.0f)};
            const float r = q == 0 ? 20.0f : Random::Range(0.0f, 3.0f);
            ASSERT_EQ(Physics2D::OverlapCircleAll(at, r), BruteForce(items, at, r))
                << "step " << step << " query " << q;
        }
    }
}

TEST_F(Physics2DTest, CirclesUnderTurnedAndScaledParentsAreFoundWhereTheirTransformsPutThem)
{
    // A circle's centre is its object's place turned by every rotation above it: each case moves
    // a body or the circle's own object under it away from zero while the chain turns.
    struct Case {
        const char* name;
        Vector3 bodyAt;
        float bodyTurn;
        // Where the circle's own object sits under the body; none: the circle is on the body.
        bool ownObject;
        Vector3 circleAt;
    };
    const Case cases[] = {
        {"on a body at the field's origin", {0, 0, 0}, 0, false, {}},
        {"on a body off the origin", {2, -1, 0}, 0, false, {}},
        {"on a child at the turned body's origin", {1, 1, 0}, 35, true, {0, 0, 0}},
        {"on a child off the turned body's origin", {0, 0, 0}, 35, true, {1.5f, 0.5f, 0}},
        {"on a child off a placed and turned body", {-1, 3, 0}, -60, true, {0.5f, -2, 0}},
    };
    GameObject* field = Root("field");
    field->transform().SetPosition({4, -2, 0});
    field->transform().SetLocalScale({2, 2, 2});
    std::vector<std::pair<GameObject*, Collider2D*>> circles;
    for (const Case& c : cases) {
        GameObject* body = field->CreateChild(c.name);
        body->transform().SetLocalPosition(c.bodyAt);
        body->transform().SetLocalRotation(c.bodyTurn);
        body->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        GameObject* own = body;
        if (c.ownObject) {
            own = body->CreateChild("circle");
            own->transform().SetLocalPosition(c.circleAt);
        }
        circles.emplace_back(own, own->AddComponent<CircleCollider2D>(0.1f));
    }
    for (float turn : {0.0f, 30.0f, 137.0f, -90.0f}) {
        field->transform().SetLocalRotation(turn);
        Steps(1);
        for (std::size_t i = 0; i < circles.size(); ++i) {
            const auto [own, circle] = circles[i];
            // Radius 0.2 in the world (scaled by 2); a query of 0.05 reaches only a centre this close.
            const std::vector<Collider2D*> found = Physics2D::OverlapCircleAll(own->transform().position().xy(), 0.05f);
            EXPECT_EQ(found, std::vector<Collider2D*>{circle}) << cases[i].name << ", field turned " << turn;
        }
    }
}

TEST_F(Physics2DTest, ABodyKeepsFollowingEveryColliderItHasLeftAsOthersComeAndGo)
{
    // One turning body with colliders on children at distinct places: take some away, add new
    // ones, and after each change and turn every collider still there is found where it is.
    GameObject* body = Root("body");
    body->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
    std::vector<std::pair<GameObject*, Collider2D*>> parts;
    int made = 0;
    auto add = [&] {
        GameObject* part = body->CreateChild("part");
        part->transform().SetLocalPosition({static_cast<float>(2 * made), 1, 0});
        ++made;
        parts.emplace_back(part, part->AddComponent<CircleCollider2D>(0.1f));
    };
    auto removeAt = [&](std::size_t i) {
        engine.scene().DetachAndDestroy(parts[i].first);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    };
    auto expectAllFound = [&](const char* when) {
        body->transform().SetLocalRotation(body->transform().localRotation() + 25);
        Steps(1);
        for (const auto& [part, collider] : parts) {
            EXPECT_EQ(Physics2D::OverlapCircleAll(part->transform().position().xy(), 0.05f),
                      std::vector<Collider2D*>{collider})
                << when;
        }
    };
    for (int i = 0; i < 5; ++i) {
        add();
    }
    expectAllFound("five");
    removeAt(1);
    removeAt(2);
    expectAllFound("three left of five");
    removeAt(0);
    removeAt(1);
    expectAllFound("one left");
    add();
    add();
    add();
    expectAllFound("four, three added to one");
    const Vector2 gone = parts[0].first->transform().position().xy();
    removeAt(0);
    expectAllFound("three, the first taken");
    EXPECT_TRUE(Physics2D::OverlapCircleAll(gone, 0.05f).empty());
}

TEST_F(Physics2DTest, ACircleFollowsItsTransformWhileBodiesComeAndGoUnderAndBeforeIt)
{
    // A circle changes hands between its own static body and a kinematic one added, disabled and
    // enabled on its object, while a block registered before it and one after it turn on: at
    // each step every circle is found where its transform is and nowhere else.
    GameObject* before = Block({-6, 0});
    GameObject* object = Root("circle");
    object->transform().SetPosition({0, 0, 0});
    auto* circle = object->AddComponent<CircleCollider2D>(0.1f);
    GameObject* after = Block({6, 0});
    Rigidbody2D* body = nullptr;
    std::vector<Vector2> was;
    auto expectFollowed = [&](const char* when) {
        for (GameObject* o : {before, object, after}) {
            const Vector3 p = o->transform().position();
            was.push_back(p.xy());
            o->transform().SetPosition({p.x + 2, p.y - 0.25f, 0});
        }
        Steps(1);
        EXPECT_EQ(Physics2D::OverlapCircleAll(object->transform().position().xy(), 0.05f),
                  std::vector<Collider2D*>{circle})
            << when;
        // A block's solid circle and its trigger.
        EXPECT_EQ(Physics2D::OverlapCircleAll(before->transform().position().xy(), 0.05f).size(), 2u) << when;
        EXPECT_EQ(Physics2D::OverlapCircleAll(after->transform().position().xy(), 0.05f).size(), 2u) << when;
        for (const Vector2 old : was) {
            EXPECT_TRUE(Physics2D::OverlapCircleAll(old, 0.05f).empty()) << when;
        }
        was.clear();
    };
    expectFollowed("on its own static body");
    // A kinematic body's velocity is its displacement over the step: it is followed too.
    const Vector2 moved{2 / STEP, -0.25f / STEP};
    body = object->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
    expectFollowed("a kinematic body added under it");
    EXPECT_LT(Vector2::Distance(body->velocity(), moved), 0.01f);
    body->SetEnabled(false);
    expectFollowed("the body disabled");
    body->SetEnabled(true);
    expectFollowed("the body enabled again");
    EXPECT_LT(Vector2::Distance(body->velocity(), moved), 0.01f);
    engine.scene().DetachAndDestroy(before);
    before = Block({-3, 3});
    expectFollowed("the block before it replaced");
}

} // namespace
} // namespace physics_test
