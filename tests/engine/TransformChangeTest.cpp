/*
 * Checks that a transform counts as changed since a stamp when it, its parent or its parent link
 * changes, but not when an unrelated object or its own child does.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TransformChange, ReportsChangesOfItselfItsParentsAndItsParent)
{
    Engine engine;
    GameObject* root = engine.scene().CreateRoot("root");
    GameObject* child = root->CreateChild("child");
    GameObject* other = engine.scene().CreateRoot("other");
    Transform& t = child->transform();

    std::uint64_t seen = Transform::CurrentStamp();
    EXPECT_FALSE(t.ChangedSince(seen));
    other->transform().SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(t.ChangedSince(seen));

    root->transform().SetLocalRotation(30);
    EXPECT_TRUE(t.ChangedSince(seen));
    // Taken afresh, since the root's rotation would still count against the old stamp.
    seen = Transform::CurrentStamp();
    t.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(t.ChangedSince(seen));
    EXPECT_FALSE(root->transform().ChangedSince(seen));

    seen = Transform::CurrentStamp();
    child->SetParent(other);
    EXPECT_TRUE(t.ChangedSince(seen));
}
