// Systems looked up by type: one per engine, the same one every time, found through a base type.
#include "engine/EngineSystem.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class Counter : public EngineSystem {
public:
    int frames = 0;
    void OnEndFrame() override { ++frames; }
};

class SpecialCounter : public Counter {};

class Other : public EngineSystem {};

TEST(EngineSystems, EachEngineKeepsItsOwnSystemsAndAnswersForEveryTypeAsked)
{
    auto outer = std::make_unique<Engine>();
    EXPECT_EQ(outer->FindSystem<Counter>(), nullptr);
    Counter& first = outer->System<Counter>();
    EXPECT_EQ(&outer->System<Counter>(), &first);
    EXPECT_EQ(outer->FindSystem<Counter>(), &first);
    EXPECT_EQ(outer->FindSystem<Other>(), nullptr);
    EXPECT_NE(static_cast<void*>(&outer->System<Other>()), static_cast<void*>(&first));
    outer->Frame(0.1f);
    EXPECT_EQ(first.frames, 1);

    // An engine made while another runs, and those made one after another, start without systems.
    for (int round = 0; round < 3; ++round) {
        auto inner = std::make_unique<Engine>();
        EXPECT_EQ(inner->FindSystem<Counter>(), nullptr) << "round " << round;
        Counter& own = inner->System<Counter>();
        EXPECT_NE(&own, &first);
        inner->Frame(0.1f);
        EXPECT_EQ(own.frames, 1);
    }
    EXPECT_EQ(&outer->System<Counter>(), &first);
    EXPECT_EQ(first.frames, 1);

    // A system of a derived type answers for its base, whichever is asked first.
    Engine derived;
    SpecialCounter& special = derived.System<SpecialCounter>();
    EXPECT_EQ(&derived.System<Counter>(), &special);
    EXPECT_EQ(derived.FindSystem<Counter>(), &special);
}

} // namespace
