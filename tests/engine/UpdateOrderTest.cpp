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
#include <random>
#include <set>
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

// Joins, additions, moves and removals made between frames, at any depth, under any parent: each
// frame walks exactly the scene's tickers in hierarchy order, fixed updates first.
TEST_F(UpdateOrderTest, WalksFollowTheHierarchyThroughAnySequenceOfChanges)
{
    Time::SetFixedDeltaTime(0.1f);
    std::mt19937 random(7);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    int labels = 0;
    // Those added since the last frame start in the next one, after its fixed updates.
    std::set<std::string> fresh;
    const auto ticker = [&](GameObject* o) { fresh.insert(o->AddComponent<Ticker>(std::to_string(labels++))->label); };

    for (int i = 0; i < 3; ++i) {
        GameObject* root = engine.scene().CreateRoot("root");
        ticker(root);
        root->CreateChild("quiet"); // updates nothing: the walk must look past it
    }
    const auto everyObject = [&] {
        std::vector<GameObject*> out;
        std::function<void(GameObject*)> collect = [&](GameObject* o) {
            out.push_back(o);
            for (const auto& child : o->children()) {
                collect(child.get());
            }
        };
        for (const auto& root : engine.scene().roots()) {
            collect(root.get());
        }
        return out;
    };
    const auto expected = [&] {
        Calls fixed;
        Calls updates;
        for (GameObject* o : everyObject()) {
            for (Ticker* t : o->GetComponents<Ticker>()) {
                if (fresh.count(t->label) == 0) {
                    fixed.push_back(t->label + ":fixed");
                }
                updates.push_back(t->label);
            }
        }
        fixed.insert(fixed.end(), updates.begin(), updates.end());
        return fixed;
    };

    Frame();
    fresh.clear();
    for (int round = 0; round < 60; ++round) {
        for (int change = 0; change < 3; ++change) {
            std::vector<GameObject*> objects = everyObject();
            GameObject* target = objects[pick(objects.size())];
            switch (pick(5)) {
            case 0: { // a subtree built outside the scene, tickers at two depths
                auto built = std::make_unique<GameObject>("built");
                ticker(built.get());
                built->CreateChild("inner");
                ticker(built->GetChild(0));
                target->AddChild(std::move(built));
                break;
            }
            case 1:
                ticker(target); // after the object's own, before its children's
                break;
            case 2:
                if (target->parent() != nullptr) {
                    GameObject* to = objects[pick(objects.size())];
                    bool under = false;
                    for (GameObject* p = to; p != nullptr; p = p->parent()) {
                        under = under || p == target;
                    }
                    target->SetParent(under ? nullptr : to);
                }
                break;
            case 3:
                if (target->parent() != nullptr) {
                    engine::DetachAndDestroy(target);
                }
                break;
            default:
                engine.scene().CreateRoot("late")->CreateChild("child");
                ticker(engine.scene().roots().back()->GetChild(0));
                break;
            }
        }
        const Calls want = expected();
        fresh.clear();
        ASSERT_EQ(Frame(), want) << "round " << round;
    }
}

} // namespace
