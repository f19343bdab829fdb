/*
 * Checks how pointer and finger events become touches that game code can poll. Each test puts
 * events into the engine's input queue, runs a frame, and then reads the result through the static
 * Input calls. The frame is the step that turns queued events into touch phases, so the order of
 * queueing, Frame and reading matters.
 */
#include "engine/Input.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Lists the phases in the order Input reports the touches, so one comparison checks both their
    // number and their state.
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

    // No event is queued for this frame: the held button goes on as a Stationary touch, while the
    // "down" answer was true for the frame of the press alone.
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
    // The Ended touch is reported for one frame; this further frame drops it.
    engine.Frame(0.016f);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(InputTest, ATapBetweenTwoFramesStillBeginsBeforeItEnds)
{
    engine.inputQueue().PointerButton({5, 5}, true);
    // Press and release are both queued before one frame. The release has to wait for the
    // following frame, or a quick tap would be lost to code that polls for Began.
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
    // Both presses arrive in the same frame, and the pointer takes the position of the later one,
    // finger 7.
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 400}));
}

TEST_F(InputTest, ManyFingersKeepTheirOwnTouchesAcrossFramesAndAFingerIdCanBeginAgain)
{
    constexpr int FINGERS = 500;
    for (int id = 0; id < FINGERS; ++id) {
        engine.inputQueue().TouchEvent(id, {static_cast<float>(id), 1}, TouchPhase::Began);
    }
    engine.Frame(0.016f);
    ASSERT_EQ(Input::touchCount(), FINGERS);
    // Every other finger moves; finger 3 ends and, before the next frame, begins again elsewhere.
    for (int id = 0; id < FINGERS; id += 2) {
        engine.inputQueue().TouchEvent(id, {static_cast<float>(id), 2}, TouchPhase::Moved);
    }
    engine.inputQueue().TouchEvent(3, {3, 1}, TouchPhase::Ended);
    // The finger id is reused within one frame, so for that frame two touches carry id 3: the
    // ended one and the new one. That gives 501 touches for 500 fingers.
    engine.inputQueue().TouchEvent(3, {900, 900}, TouchPhase::Began);
    engine.Frame(0.016f);
    ASSERT_EQ(Input::touchCount(), FINGERS + 1);
    int moved = 0;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == 3) {
            // Accepts the two touches of finger 3 in either order; the x of 900 tells the new one
            // from the old.
            EXPECT_TRUE(t.phase == TouchPhase::Ended || (t.phase == TouchPhase::Began && t.position.x == 900));
        } else if (t.fingerId % 2 == 0) {
            EXPECT_EQ(t.phase, TouchPhase::Moved);
            EXPECT_EQ(t.position, (Vector2{static_cast<float>(t.fingerId), 2}));
            ++moved;
        } else {
            EXPECT_EQ(t.phase, TouchPhase::Stationary);
        }
    }
    // The even ids 0 to 498 moved, which is 250 touches.
    EXPECT_EQ(moved, FINGERS / 2);

    engine.Frame(0.016f);
    ASSERT_EQ(Input::touchCount(), FINGERS) << "the ended touch is dropped, the new one stays";
    for (int id = 0; id < FINGERS; ++id) {
        engine.inputQueue().TouchEvent(id, {0, 0}, TouchPhase::Ended);
    }
    engine.Frame(0.016f);
    // The first frame reports the touches as Ended and the second removes them.
    engine.Frame(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
