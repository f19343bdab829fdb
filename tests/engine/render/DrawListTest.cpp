/*
 * Covers the order in which a scene's renderers are drawn and the sizes and positions that
 * renderers report. Small scenes are built by hand, DrawList::Collect flattens them, and the
 * object names of the result are compared with the expected order.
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

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Renderer*>& renderers)
{
    std::vector<std::string> names;
    for (const Renderer* r : renderers) {
        names.push_back(r->gameObject().name);
    }
    return names;
}

// Creates a named child holding one renderer of type R. The parents used here stay at the origin,
// so the local z is also the world z.
template <class R>
R* Add(GameObject* parent, const std::string& name, int order, float z = 0)
{
    GameObject* object = parent->CreateChild(name);
    object->transform().SetLocalPosition({0, 0, z});
    R* renderer = object->AddComponent<R>();
    renderer->sortingOrder = order;
    return renderer;
}

TEST(DrawList, DrawsBySortingOrderThenFarthestFirstThenInSceneOrder)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    Add<SpriteRenderer>(field, "blockA", 0);
    Add<TrailRenderer>(field, "trail", -1);
    Add<SpriteRenderer>(field, "blockB", 0);
    // At z = 10 this is the farthest of the renderers with order 0, so it is drawn before blockA
    // although it was added later. The two blocks tie on both keys and keep their scene order.
    Add<ParticleSystem>(field, "confetti", 0, 10);
    Add<LineRenderer>(field, "ring", 2);
    Add<SpriteRenderer>(field, "nearSprite", 0, -1);

    EXPECT_EQ(Names(DrawList::Collect(engine.scene())),
              (std::vector<std::string>{"trail", "confetti", "blockA", "blockB", "nearSprite", "ring"}));
}

TEST(DrawList, LeavesOutDisabledRenderersAndInactiveObjects)
{
    Engine engine;
    GameObject* field = engine.scene().CreateRoot("field");
    Add<SpriteRenderer>(field, "shown", 0);
    Add<SpriteRenderer>(field, "disabled", 0)->SetEnabled(false);
    GameObject* menu = engine.scene().CreateRoot("menu");
    Add<SpriteRenderer>(menu, "hidden", 0);
    // Only the parent is switched off; the child's renderer must drop out with it.
    menu->SetActive(false);

    EXPECT_EQ(Names(DrawList::Collect(engine.scene())), std::vector<std::string>{"shown"});
}

TEST(Renderers, SpriteSizeIsItsRectangleInWorldUnits)
{
    auto texture = std::make_shared<Texture2D>(128, 64);
    const SpriteRenderer tap(Sprite::Create("tap", texture, 128));
    // 128 by 64 pixels at 128 pixels per unit give 1 by 0.5. A renderer with no sprite has size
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
    // Scale applies before the offset: (0, 1.5) doubles to (0, 3) and moves by (1, 2) to (1, 5).
    EXPECT_EQ(line->WorldPositions(), (std::vector<Vector3>{{1, 5, 0}, {4, 2, 0}}));
    line->useWorldSpace = true;
    EXPECT_EQ(line->WorldPositions(), line->positions);
}

} // namespace
