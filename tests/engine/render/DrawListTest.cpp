/*
 * Checks which renderers a DrawList collects from a scene, in what order and with what world pose,
 * and then two size and position rules of the renderers themselves. Each DrawList test builds a
 * small scene in its own Engine, calls Collect and compares the items with a hand-written list or
 * with the transforms. No frame is run in between, so Collect has to read sorting order, depth and
 * the enabled and active states as they stand at the call.
 */
#include "engine/render/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> Names(std::span<const DrawList::Item> items)
{
    std::vector<std::string> names;
    for (const DrawList::Item& item : items) {
        names.push_back(item.renderer->gameObject().name);
    }
    return names;
}

// Children are created in call order, so the order of the Add calls in a test is the scene order
// that breaks ties.
template <class R>
R* Add(GameObject* parent, const std::string& name, int order, float z = 0)
{
    GameObject* object = parent->CreateChild(name);
    object->transform().SetLocalPosition({0, 0, z});
    R* renderer = object->AddComponent<R>();
    renderer->sortingOrder = order;
    return renderer;
}

// The expected list follows from three keys in turn. Order -1 puts trail first and order 2 puts
// ring last. Among the order 0 items confetti at z = 10 comes first and nearSprite at z = -1 last,
// and the four left at depth 0 keep the order in which they were added.
TEST(DrawList, DrawsBySortingOrderThenFarthestFirstThenInSceneOrder)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    SpriteRenderer* blockA = Add<SpriteRenderer>(field, "blockA", 0);
    Add<TrailRenderer>(field, "trail", -1);
    Add<SpriteRenderer>(field, "blockB", 0);
    ParticleSystem* confetti = Add<ParticleSystem>(field, "confetti", 0, 10);
    Add<LineRenderer>(field, "ring", 2);
    Add<SpriteRenderer>(field, "nearSprite", 0, -1);
    // A depth that is not a number sorts as z = 0, after the farther ones, in scene order.
    Add<SpriteRenderer>(field, "lost", 0, std::numeric_limits<float>::quiet_NaN());
    Add<SpriteRenderer>(field, "blockC", 0);

    DrawList list;
    const std::vector<std::string> expected{"trail", "confetti", "blockA",     "blockB",
                                            "lost",  "blockC",   "nearSprite", "ring"};
    EXPECT_EQ(Names(list.Collect(engine.scene())), expected);
    // A second frame reuses the list and gives the same order.
    EXPECT_EQ(Names(list.Collect(engine.scene())), expected);

    // The same renderers sorted afresh once their order or depth changes, and once one goes.
    blockA->sortingOrder = 3;
    // Going from z = 10 to z = -2 takes confetti past nearSprite at -1, so it moves from the start
    // of the order 0 group to its end, while blockA with order 3 now follows ring.
    confetti->transform().SetLocalPosition({0, 0, -2});
    EXPECT_EQ(
        Names(list.Collect(engine.scene())),
        (std::vector<std::string>{"trail", "blockB", "lost", "blockC", "nearSprite", "confetti", "ring", "blockA"}));
    blockA->SetEnabled(false);
    EXPECT_EQ(Names(list.Collect(engine.scene())),
              (std::vector<std::string>{"trail", "blockB", "lost", "blockC", "nearSprite", "confetti", "ring"}));
}

TEST(DrawList, GivesEachObjectTheWorldPoseItsTransformGivesToTheLastBit)
{
    Engine engine;
    // Turned, scaled and moved at every level, as a ring under the field under the arena.
    GameObject* arena = engine.scene().CreateRoot("arena");
    // Values such as 0.3 and 0.8 have no exact float, so a pose worked out with another order of
    // operations could differ in its last bits, and the EXPECT_EQ checks below allow no tolerance.
    arena->transform().SetLocalPosition({0.3f, -1.7f, 2});
    arena->transform().SetLocalRotation(33.3f);
    arena->transform().SetLocalScale({1.25f, 0.8f, 1});
    GameObject* ring = arena->CreateChild("ring");
    ring->transform().SetLocalRotation(-71.9f);
    ring->transform().SetLocalScale({3, 3, 1});
    std::vector<GameObject*> objects{arena, ring};
    for (int i = 0; i < 12; ++i) {
        GameObject* block = ring->CreateChild("block");
        // 0.5236 is about pi / 6, so the twelve blocks go once round a circle of radius 4.1. For i
        // = 3 the angle is about 1.571, which gives x near 0, y near 4.1, z = 0.03 and a rotation
        // of 90.7 degrees.
        const float a = static_cast<float>(i) * 0.5236f;
        block->transform().SetLocalPosition({std::cos(a) * 4.1f, std::sin(a) * 4.1f, 0.01f * static_cast<float>(i)});
        block->transform().SetLocalRotation(static_cast<float>(i) * 30.0f + 0.7f);
        objects.push_back(block);
    }
    for (GameObject* object : objects) {
        object->AddComponent<SpriteRenderer>();
    }

    DrawList list;
    const std::span<const DrawList::Item> items = list.Collect(engine.scene());
    ASSERT_EQ(items.size(), objects.size());
    for (const DrawList::Item& item : items) {
        const Transform& t = item.renderer->transform();
        const Transform::Pose expected = t.WorldPose();
        EXPECT_EQ(item.pose.position, expected.position) << item.renderer->gameObject().name;
        EXPECT_EQ(item.pose.scale, expected.scale);
        EXPECT_EQ(item.pose.rotation, expected.rotation);
        EXPECT_EQ(item.pose.cos, expected.cos);
        EXPECT_EQ(item.pose.sin, expected.sin);
    }
}

TEST(DrawList, LeavesOutDisabledRenderersAndInactiveObjects)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    Add<SpriteRenderer>(field, "shown", 0);
    Add<SpriteRenderer>(field, "disabled", 0)->SetEnabled(false);
    GameObject* menu = engine.scene().CreateRoot("menu");
    Add<SpriteRenderer>(menu, "hidden", 0);
    // The child stays active itself and its renderer stays enabled; switching off the parent is
    // enough to drop it.
    menu->SetActive(false);

    DrawList list;
    EXPECT_EQ(Names(list.Collect(engine.scene())), std::vector<std::string>{"shown"});
}

TEST(Renderers, SpriteSizeIsItsRectangleInWorldUnits)
{
    auto texture = std::make_shared<Texture2D>(128, 64);
    const SpriteRenderer tap(Sprite::Create("tap", texture, 128));
    // 128 by 64 pixels at 128 pixels per unit make 1 by 0.5 units; without a sprite the size is
    // zero.
    EXPECT_EQ(tap.size(), (Vector2{1, 0.5f}));
    EXPECT_EQ(SpriteRenderer().size(), (Vector2{0, 0}));
}

TEST(Renderers, LocalLinePositionsFollowTheObjectsTransform)
{
    Engine engine;
    GameObject* ring = engine.scene().CreateRoot("ring");
    ring->transform().SetLocalPosition({1, 2, 0});
    ring->transform().SetLocalScale({2, 2, 2});
    auto* line = ring->AddComponent<LineRenderer>();
    line->positions = {{0, 1.5f, 0}, {1.5f, 0, 0}};

    line->useWorldSpace = false;
    // Scale comes before the offset: (0, 1.5) becomes (1 + 2 * 0, 2 + 2 * 1.5) = (1, 5).
    EXPECT_EQ(line->WorldPositions(), (std::vector<Vector3>{{1, 5, 0}, {4, 2, 0}}));
    line->useWorldSpace = true;
    EXPECT_EQ(line->WorldPositions(), line->positions);
}

} // namespace
