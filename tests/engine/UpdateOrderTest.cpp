// The frame's Update and FixedUpdate calls: every due component once, in hierarchy order, while
// the hierarchy changes between and during frames.
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_updates;

class Ticker : public Component {
public:
    explicit Ticker(std::string label_) : label(std::move(label_)) {}
    std::string label;
    void Update() override { g_updates.push_back(label); }
    void FixedUpdate() override { g_updates.push_back(label + ":fixed"); }
};

// Overrides the hooks out of reach of the public interface: still called.
class Hidden : public Component {
private:
    void Update() override { g_updates.push_back("hidden"); }
};

// Updates nothing of its own; inherits Ticker's hooks.
class DerivedTicker : public Ticker {
public:
    using Ticker::Ticker;
};

// Changes the hierarchy from inside its Update.
class Mutator : public Component {
public:
    std::function<void()> action;
    void Update() override
    {
        g_updates.push_back("mutator");
        if (action) {
            action();
            action = nullptr;
        }
    }
};

class UpdateOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_updates.clear();
        Time::SetFixedDeltaTime(0);
    }
    std::vector<std::string> Frame()
    {
        g_updates.clear();
        engine.Frame(0.1f);
        return g_updates;
    }
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(UpdateOrderTest, ComponentsThatJoinLaterUpdateInTheirHierarchyPlace)
{
    GameObject* a = engine.scene().CreateRoot("a");
    a->AddComponent<Ticker>("a");
    GameObject* c = engine.scene().CreateRoot("c");
    c->AddComponent<Ticker>("c");
    EXPECT_EQ(Frame(), (Calls{"a", "c"}));

    // A child of the first root joins between it and the second; a component added to an object
    // already listed comes after the object's own. Both start and update in the next frame.
    a->CreateChild("b")->AddComponent<Ticker>("b");
    a->AddComponent<DerivedTicker>("a2");
    EXPECT_EQ(Frame(), (Calls{"a", "a2", "b", "c"}));

    // Moving a subtree moves its place in the walk.
    a->GetChild(0)->SetParent(c);
    EXPECT_EQ(Frame(), (Calls{"a", "a2", "c", "b"}));
}

TEST_F(UpdateOrderTest, ComponentsThatLeaveAreNeverCalledAgain)
{
    GameObject* root = engine.scene().CreateRoot("root");
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(root->CreateChild("child"));
        children.back()->AddComponent<Ticker>(std::to_string(i));
    }
    Frame();

    engine::DetachAndDestroy(children[1]);
    engine.scene().Destroy(children[3]);
    engine.scene().Destroy(children[4]->GetComponent<Ticker>());
    // Queued destructions still get this frame's update; the detached one is gone at once.
    EXPECT_EQ(Frame(), (Calls{"0", "2", "3", "4", "5"}));
    EXPECT_EQ(Frame(), (Calls{"0", "2", "5"}));

    // Taken out of the scene and kept by the caller: no updates, and it may outlive the scene.
    std::unique_ptr<GameObject> kept = root->RemoveChild(children[5]);
    children[2]->SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"0"}));
    children[2]->SetActive(true);
    children[0]->GetComponent<Ticker>()->SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"2"}));

    engine.scene().UnloadAll();
    EXPECT_EQ(Frame(), Calls{});
    kept.reset();
}

TEST_F(UpdateOrderTest, ChangesMadeDuringTheWalkTakeEffectSafely)
{
    GameObject* first = engine.scene().CreateRoot("first");
    auto* mutator = first->AddComponent<Mutator>();
    GameObject* second = engine.scene().CreateRoot("second");
    second->AddComponent<Ticker>("second");
    GameObject* third = engine.scene().CreateRoot("third");
    third->AddComponent<Ticker>("third");
    third->CreateChild("old")->AddComponent<Ticker>("old");
    EXPECT_EQ(Frame(), (Calls{"mutator", "second", "third", "old"}));

    // Taking objects out of the scene from inside the walk: the walk carries on without them, and
    // what joins meanwhile waits for its Start in the next frame.
    mutator->action = [&] {
        engine::DetachAndDestroy(second);
        engine.scene().DetachAndDestroyChildren(third);
        third->CreateChild("new")->AddComponent<Ticker>("new");
    };
    EXPECT_EQ(Frame(), (Calls{"mutator", "third"}));
    EXPECT_EQ(Frame(), (Calls{"mutator", "third", "new"}));
}

TEST_F(UpdateOrderTest, HooksOverriddenOutOfSightAreCalledAndFixedUpdatesFollowTheSameRules)
{
    engine.scene().CreateRoot("hidden")->AddComponent<Hidden>();
    GameObject* ticking = engine.scene().CreateRoot("ticking");
    ticking->AddComponent<Ticker>("t");
    EXPECT_EQ(Frame(), (Calls{"hidden", "t"}));

    Time::SetFixedDeltaTime(0.1f);
    EXPECT_EQ(Frame(), (Calls{"t:fixed", "hidden", "t"}));
    ticking->SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"hidden"}));
}

} // namespace
