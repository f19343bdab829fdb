#include "engine/Input.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<TouchPhase> Phases()
    {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches()) {
            out.push_back(t.phase);
        }
        return out;
    }
};

TEST_F(InputTest, TheLeftButtonIsAFingerThatBeginsMovesAndEnds)
{
    engine.inputQueue().PointerButton({100, 200}, true);
    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));

    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    engine.inputQueue().PointerMove({110, 210});
    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Moved});
    EXPECT_EQ(Input::mousePosition(), (Vector2{110, 210}));

    engine.inputQueue().PointerButton({110, 210}, false);
    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    engine.Frame(0.016f);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(InputTest, ATapBetweenTwoFramesStillBeginsBeforeItEnds)
{
    engine.inputQueue().PointerButton({5, 5}, true);
    engine.inputQueue().PointerButton({5, 5}, false);
    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    engine.Frame(0.016f);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
}

TEST_F(InputTest, RealTouchesAreKeptApartFromTheMouseAndMoveThePointer)
{
    engine.inputQueue().PointerButton({1, 1}, true);
    engine.inputQueue().TouchEvent(7, {300, 400}, TouchPhase::Began);
    engine.Frame(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 400}));
}

} // namespace
