/*
 * Plays one scene twice, a ball bouncing inside a ring of moving blocks, with the blocks turned by
 * a component each or by one TurningGroup, and requires both runs to agree to the last bit. Play
 * builds the scene, steps the engine frame by frame and returns an Outcome, which the
 * parameterised test compares field by field for several turning speeds. The last test needs no
 * frames: it calls the group directly to pin down how slots are released, reused and reset.
 */
#include "PhysicsFixture.h"

#include "engine/TurningGroup.h"

#include <memory>

namespace physics_test {
namespace {

// How the blocks of a ring are turned: each by a component of its own, or all by one group.
enum class Turning { EachOnItsOwn, AsOneGroup };

// A polar position around the parent's origin. The angle runs clockwise from straight up, because
// x takes the sine and y the cosine: 0 degrees is (0, radius), 90 is (radius, 0).
struct Place {
    float radius;
    float degrees;
};

// Turns its object on its own every frame, as a ring item always did: the angle advanced and
// wrapped, then the sine and cosine of the angle.
class OwnTurn : public Component {
public:
    Place place{};
    float step = 0;

    void Update() override
    {
        // One correction per frame is enough while the step stays below a full turn. 359.95 + 0.6
        // = 360.55 becomes 0.55, and 0.5 - 7.7 = -7.2 becomes 352.8. Exactly 360 is left as it is.
        place.degrees += step;
        if (place.degrees > 360) {
            place.degrees -= 360;
        }
        if (place.degrees < 0) {
            place.degrees += 360;
        }
        const float a = place.degrees * 0.017453292f;
        transform().SetLocalPosition({std::sin(a) * place.radius, std::cos(a) * place.radius, 0});
    }
};

// Turns a whole group every frame.
class GroupTurn : public Component {
public:
    TurningGroup group;
    float step = 0;

    void Update() override { group.Turn(step); }
};

// What one run leaves to compare. The first three vectors grow together, so one index names the
// same hit in each; blocksAt follows the order in which the blocks were created.
struct Outcome {
    std::vector<int> hitFrames;
    std::vector<Vector2> normals;
    std::vector<Vector2> relativeVelocities;
    Vector2 ballAt{};
    std::vector<Vector3> blocksAt;
};

// A ring of kinematic blocks turning at `step` degrees a frame, and a ball fired across it that
// bounces off them for 400 frames.
Outcome Play(Turning turning, float step)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    GroupTurn* ring = nullptr;
    if (turning == Turning::AsOneGroup) {
        // The ring object only carries the component. The blocks are children of the field in both
        // modes, so the group moves them through their transforms and not by parenting.
        ring = field->CreateChild("ring")->AddComponent<GroupTurn>();
        ring->step = step;
    }
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 24; ++i) {
        // Angles go down by 15 degrees from 359.95 to 14.95, a full circle. Neighbours sit about
        // 0.52 apart, less than the 0.6 their two radii add up to, so the ring has no gap.
        const Place place{2.0f, 359.95f - static_cast<float>(i) * 15.0f};
        GameObject* o = field->CreateChild("block");
        const float a = place.degrees * 0.017453292f;
        o->transform().SetLocalPosition({std::sin(a) * place.radius, std::cos(a) * place.radius, 0});
        o->AddComponent<CircleCollider2D>(0.3f)->SetMaterial(BOUNCY);
        o->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
        if (ring != nullptr) {
            ring->group.Add(o->transform(), place.radius, place.degrees);
        } else {
            auto* own = o->AddComponent<OwnTurn>();
            own->place = place;
            own->step = step;
        }
        blocks.push_back(o);
    }
    GameObject* ball = engine.scene().CreateRoot("ball");
    ball->AddComponent<CircleCollider2D>(0.1f)->SetMaterial(BOUNCY);
    auto* body = ball->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {7.3f, 3.1f}});
    auto* log = ball->AddComponent<ContactLog>();

    Outcome out;
    for (int frame = 0; frame < 400; ++frame) {
        // The log keeps growing over the run, so the entries past this count are the hits of the
        // frame about to be played.
        const std::size_t before = log->collisions.size();
        engine.Frame(STEP);
        for (std::size_t i = before; i < log->collisions.size(); ++i) {
            out.hitFrames.push_back(frame);
            out.normals.push_back(log->collisions[i].normal);
            out.relativeVelocities.push_back(log->collisions[i].relativeVelocity);
        }
    }
    out.ballAt = body->position();
    for (GameObject* o : blocks) {
        out.blocksAt.push_back(o->transform().position());
    }
    return out;
}

class TurningGroupContacts : public ::testing::TestWithParam<float> {};

TEST_P(TurningGroupContacts, ABallMeetsAGroupsBlocksExactlyWhereItMetBlocksTurnedOneByOne)
{
    const Outcome own = Play(Turning::EachOnItsOwn, GetParam());
    const Outcome group = Play(Turning::AsOneGroup, GetParam());
    // Without hits the comparisons below would pass on empty lists and prove nothing.
    ASSERT_GE(own.hitFrames.size(), 3u) << "the ball must meet the ring's blocks";
    EXPECT_EQ(group.hitFrames, own.hitFrames);
    ASSERT_EQ(group.normals.size(), own.normals.size());
    for (std::size_t i = 0; i < own.normals.size(); ++i) {
        // Exact equality, not nearness: a rounding difference in one block's position would carry
        // on through the later bounces.
        EXPECT_EQ(group.normals[i].x, own.normals[i].x) << "hit " << i;
        EXPECT_EQ(group.normals[i].y, own.normals[i].y) << "hit " << i;
        EXPECT_EQ(group.relativeVelocities[i].x, own.relativeVelocities[i].x) << "hit " << i;
        EXPECT_EQ(group.relativeVelocities[i].y, own.relativeVelocities[i].y) << "hit " << i;
    }
    EXPECT_EQ(group.ballAt.x, own.ballAt.x);
    EXPECT_EQ(group.ballAt.y, own.ballAt.y);
    for (std::size_t i = 0; i < own.blocksAt.size(); ++i) {
        EXPECT_EQ(group.blocksAt[i].x, own.blocksAt[i].x) << "block " << i;
        EXPECT_EQ(group.blocksAt[i].y, own.blocksAt[i].y) << "block " << i;
    }
}

// Clockwise and back, slow and fast: the first block starts just below 360 and crosses the wrap.
INSTANTIATE_TEST_SUITE_P(Turning, TurningGroupContacts, ::testing::Values(0.6f, -0.6f, 7.7f, -7.7f));

TEST(TurningGroup, ARemovedMemberStaysWhereItWasAndItsSlotServesTheNextMember)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    Transform& a = field->CreateChild("a")->transform();
    Transform& b = field->CreateChild("b")->transform();
    Transform& c = field->CreateChild("c")->transform();
    TurningGroup group;
    const TurningGroup::Slot sa = group.Add(a, 1, 90);
    const TurningGroup::Slot sb = group.Add(b, 2, 0);
    group.Turn(-100);
    // Turning back past zero wraps: 90 - 100 = -10 reads as 350, and 0 - 100 as 260.
    EXPECT_FLOAT_EQ(group.Degrees(sa), 350);
    EXPECT_FLOAT_EQ(group.Degrees(sb), 260);
    const Vector3 left = a.localPosition();
    group.Remove(sa);
    EXPECT_EQ(group.size(), 1u);
    // The freed slot is handed out again, so a slot number kept after Remove may come to name
    // another member.
    EXPECT_EQ(group.Add(c, 3, 45), sa);
    group.Set(sb, 2, 180);
    group.Turn(10);
    EXPECT_EQ(a.localPosition(), left) << "a removed member no longer turns";
    EXPECT_NEAR(b.localPosition().x, TurningGroup::Place(2, 190).x, 1e-6f);
    // Set replaces the angle, so b stands at 180 + 10 = 190 degrees, and 2 × cos(190°) is -1.9696.
    EXPECT_NEAR(b.localPosition().y, -1.9696f, 1e-4f);
    EXPECT_NEAR(c.localPosition().x, TurningGroup::Place(3, 55).x, 1e-6f);
    EXPECT_FLOAT_EQ(group.Degrees(sa), 55);
}

} // namespace
} // namespace physics_test
