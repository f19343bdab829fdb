// The field's lists of items: visited in place, in creation order, with the items that left the
// field dropped on the way and those listed during a visit kept for the next one.
#include "field/ItemList.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Thing : public engine::Component {
public:
    explicit Thing(int id_) : id(id_) {}
    int id;
};

TEST(ItemList, VisitsInOrderDropsWhatLeftAndKeepsWhatJoinsDuringTheVisit)
{
    engine::Engine engine;
    engine::GameObject* root = engine.scene().CreateRoot("field");
    engine::GameObject* elsewhere = engine.scene().CreateRoot("elsewhere");
    Brevane::ItemList<Thing> list;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(root->CreateChild("thing"));
        list.Add(objects.back()->AddComponent<Thing>(i), *root);
    }

    engine::DetachAndDestroy(objects[1]);
    objects[3]->SetParent(elsewhere);
    std::vector<int> visited;
    list.ForEachLive(*root, [&](Thing* t) {
        visited.push_back(t->id);
        if (t->id == 2) {
            list.Add(root->CreateChild("late")->AddComponent<Thing>(6), *root);
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 4, 5}));

    std::vector<int> live;
    for (Thing* t : list.Live(*root)) {
        live.push_back(t->id);
    }
    EXPECT_EQ(live, (std::vector<int>{0, 2, 4, 5, 6}));
    EXPECT_EQ(list.Count(*root), 5u);
}

} // namespace
