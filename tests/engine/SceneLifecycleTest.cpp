/*
 * Checks the order of component callbacks, the effect of inactive parents, deferred destruction,
 * templates, and the order of children. Probe components append "label:Method" to one global log,
 * and the tests compare that log after changing the scene and running frames. Awake can come
 * straight from adding a component or activating its object, while Start and Update need a frame.
 * The last test stands apart: it makes its own engine and checks the child list directly, without
 * the log.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the tests in this program, so the fixture empties it before each of its tests.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    explicit Probe(std::string label_) : label(std::move(label_)) {}
    std::string label;
    void Awake() override { g_calls.push_back(label + ":Awake"); }
    void Start() override { g_calls.push_back(label + ":Start"); }
    void Update() override { g_calls.push_back(label + ":Update"); }
    void OnDestroy() override { g_calls.push_back(label + ":OnDestroy"); }
    void Ping() { g_calls.push_back(label + ":Ping"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
    Probe* AddProbe(GameObject* o, std::string label) { return o->AddComponent<Probe>(std::move(label)); }
    // Counts exact matches of the whole "label:Method" text.
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
    }
};

TEST_F(LifecycleTest, AwakeUnderAnInactiveParentWaitsForActivation)
{
    GameObject* parent = engine.scene().CreateRoot("parent");
    // Switched off before the child exists, so the child's component is never added to an active
    // object.
    parent->SetActive(false);
    AddProbe(parent->CreateChild("child"), "child");
    engine.Frame(0.1f);
    EXPECT_EQ(Count("child:Awake"), 0);
    EXPECT_EQ(Count("child:Update"), 0);

    parent->SetActive(true);
    // Awake has run inside SetActive itself, with no frame in between; Start waits for the next
    // frame, just ahead of the first Update.
    EXPECT_EQ(Count("child:Awake"), 1);
    engine.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child:Awake", "child:Start", "child:Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate)
{
    AddProbe(engine.scene().CreateRoot("a"), "a");
    engine.Frames(3, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:Start", "a:Update", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, InactiveSubtreesGetNoUpdate)
{
    GameObject* root = engine.scene().CreateRoot("root");
    AddProbe(root->CreateChild("kid"), "kid");
    engine.Frame(0.1f);
    root->SetActive(false);
    // Forgets the Update of the first, active frame, which would otherwise be counted below.
    g_calls.clear();
    engine.Frames(2, 0.1f);
    EXPECT_EQ(Count("kid:Update"), 0);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndCancelsTheirCalls)
{
    GameObject* root = engine.scene().CreateRoot("root");
    Probe* kid = AddProbe(root->CreateChild("kid"), "kid");
    engine.Frame(0.1f);
    kid->Invoke(&Probe::Ping, 0.5f);
    // The Refs turn false once their targets are destroyed, so they can be tested where the raw
    // pointers no longer may be used.
    Ref<GameObject> kidObject(&kid->gameObject());
    Ref<Probe> kidRef(kid);

    Destroy(root);
    EXPECT_TRUE(kidRef) << "destruction waits for the end of the frame";
    engine.Frame(0.1f);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(kidObject);
    EXPECT_EQ(Count("kid:OnDestroy"), 1);
    // A further second passes the 0.5 s at which Ping was due, so a call that had outlived its
    // owner would show here.
    engine.Frames(10, 0.1f);
    EXPECT_EQ(Count("kid:Ping"), 0);
}

TEST_F(LifecycleTest, DetachAndDestroyLeavesTheParentAtOnce)
{
    GameObject* root = engine.scene().CreateRoot("root");
    GameObject* a = root->CreateChild("a");
    root->CreateChild("b");
    DetachAndDestroy(a);
    // No frame has run yet: the child list shrinks at once, unlike with a plain Destroy, which
    // waits for the end of the frame.
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->GetChild(0)->name, "b");
    Ref<GameObject> ref(a);
    engine.Frame(0.1f);
    // Leaving the parent does not spare the object: the next frame still destroys it.
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentsInChildrenComeInCreationOrder)
{
    GameObject* root = engine.scene().CreateRoot("root");
    AddProbe(root->CreateChild("1"), "1");
    GameObject* hidden = root->CreateChild("2");
    AddProbe(hidden, "2");
    AddProbe(hidden->CreateChild("2a"), "2a");
    AddProbe(root->CreateChild("3"), "3");
    hidden->SetActive(false);

    auto labels = [](const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (Probe* p : probes) {
            out.push_back(p->label);
        }
        return out;
    };
    // Passing true includes inactive objects. The walk finishes a child's subtree before going to
    // the next child, so "2a" comes ahead of "3".
    EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"1", "2", "2a", "3"}));
    // "2a" was not switched off itself, but it drops out together with its inactive parent.
    EXPECT_EQ(labels(root->GetComponentsInChildren<Probe>(false)), (std::vector<std::string>{"1", "3"}));
}

TEST_F(LifecycleTest, InstantiatedTemplatesAwakeOnlyUnderAnActiveParent)
{
    // The builder returns an object that belongs to no scene yet, so adding the Probe there must
    // not call Awake.
    Template t{"Prefabs/Thing", [] {
                   auto o = std::make_unique<GameObject>("Thing");
                   o->AddComponent<Probe>("thing");
                   return o;
               }};
    GameObject* field = engine.scene().CreateRoot("field");
    field->SetActive(false);
    // The copy is placed under an inactive parent, which holds Awake back until the parent is
    // activated. It takes its name from the built object, not from the template's path.
    GameObject* copy = Instantiate(t, field, Vector3{1, 2, 0});
    EXPECT_EQ(copy->name, "Thing");
    EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(Count("thing:Awake"), 0) << "the template's components were built detached";
    field->SetActive(true);
    EXPECT_EQ(Count("thing:Awake"), 1);
}

} // namespace

// Removes children out of order and checks that the others keep their order. RemoveChild hands
// ownership to the caller, or returns null and changes nothing when the object is not a child of
// this parent.
TEST(Hierarchy, RemovingChildrenInAnyOrderKeepsTheRestInOrderAndStrangersAreRefused)
{
    Engine engine;
    GameObject* parent = engine.scene().CreateRoot("parent");
    GameObject* other = engine.scene().CreateRoot("other");
    GameObject* stranger = other->CreateChild("stranger");
    // Indexed by the original number, whatever has been removed since; the pointers stay valid
    // because removed objects are kept in a list of owners.
    std::vector<GameObject*> children;
    for (int i = 0; i < 8; ++i) {
        children.push_back(parent->CreateChild(std::to_string(i)));
    }
    // Late ones first, then early ones, then one appended after removals. The caller keeps what
    // it took out.
    std::vector<std::unique_ptr<GameObject>> taken;
    for (int i : {6, 0, 3, 7}) {
        taken.push_back(parent->RemoveChild(children[static_cast<std::size_t>(i)]));
        EXPECT_EQ(taken.back().get(), children[static_cast<std::size_t>(i)]);
    }
    GameObject* late = parent->CreateChild("8");
    taken.push_back(parent->RemoveChild(children[5]));
    EXPECT_EQ(taken.back().get(), children[5]);
    // The object is still alive in the list of removed ones, so asking for it a second time uses a
    // valid pointer.
    EXPECT_EQ(parent->RemoveChild(children[5]), nullptr) << "already gone";
    EXPECT_EQ(parent->RemoveChild(stranger), nullptr) << "not a child";
    EXPECT_EQ(stranger->parent(), other);

    std::vector<std::string> names;
    for (const auto& child : parent->children()) {
        names.push_back(child->name);
    }
    // From 0 to 7, the removals of 6, 0, 3, 7 and 5 leave 1, 2 and 4, followed by the appended 8.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "4", "8"}));
    // Removing the child that was appended after earlier removals shows that it can be found at
    // its place too.
    taken.push_back(parent->RemoveChild(late));
    EXPECT_EQ(taken.back().get(), late);
    EXPECT_EQ(parent->childCount(), 3u);
}
