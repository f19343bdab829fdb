/*
 * Feeds hand-built SDL events to the translator and checks what the engine's Input then reports.
 * An event goes through Translate into the engine's input queue, and the engine's next Frame turns
 * that queue into touches, mouse state and scroll, so the input tests send first, run a frame and
 * only then read Input. Window events, Esc and quitting are checked by the Action that Translate
 * returns instead.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using platform::SdlEventTranslator;
using Action = SdlEventTranslator::Action;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Coordinates are window points counted from the top left. The default which of 0 is an ordinary
// mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window, 0 to 1. The default touch device only has to
// differ from SDL_MOUSE_TOUCHID, which marks fingers derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A portrait window whose drawable area has the same size unless a test says otherwise.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    SdlEventTranslatorTest() { events.SetSizes(466, 1008, 466, 1008); }

    void Send(const SDL_Event& e) { EXPECT_EQ(events.Translate(e), Action::None); }

    // Declared before events, whose initialiser takes this engine's input queue; members are built
    // in this order.
    Engine engine;
    SdlEventTranslator events{engine.inputQueue()};
};

TEST_F(SdlEventTranslatorTest, MouseCoordinatesReachTheEngineWithTheOriginAtTheBottomLeft)
{
    struct Case {
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        int x, y;
        Vector2 expected;
    };
    // In the wide window the column starts at (1000 - 338) / 2 = 331, so x 500 becomes 169, and y
    // 100 becomes 600 - 100 = 500. At double density the click is at pixel 1000, and a left edge
    // of 662 gives 338.
    const std::vector<Case> cases{
        {466, 1008, 466, 1008, 233, 504, {233, 504}},   // the window's centre is the screen's centre
        {466, 1008, 466, 1008, 0, 0, {0, 1008}},        // SDL's top left is the engine's top left
        {466, 1008, 466, 1008, 10, 998, {10, 10}},      // near the bottom left
        {466, 1008, 932, 2016, 233, 100, {466, 1816}},  // a high-density drawable: pixels, not points
        {1000, 600, 1000, 600, 500, 100, {169, 500}},   // a wide window: the game's centred 338-wide column
        {1000, 600, 2000, 1200, 500, 100, {338, 1000}}, // the same, high-density: a 675-wide column
    };
    for (const Case& c : cases) {
        events.SetSizes(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        engine.Frame(FRAME);
        ASSERT_EQ(Input::touchCount(), 1) << c.x << "," << c.y;
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, c.expected) << c.x << "," << c.y;
        EXPECT_EQ(Input::mousePosition(), c.expected);
        EXPECT_TRUE(Input::GetMouseButtonDown(0));

        Send(MouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
        // The first frame still reports the touch as ended; the second clears it, so the next case
        // starts with none.
        engine.Frame(FRAME);
        engine.Frame(FRAME);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(SdlEventTranslatorTest, InAWideWindowPressesInTheBarsAreDroppedAndDragsIntoThemStopAtTheEdge)
{
    // The game's column covers x 331 to 669. The mouse press at 100 is left of it and the finger,
    // at 0.95 * 1000 = 950, is right of it.
    events.SetSizes(1000, 600, 1000, 600);
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300));
    Send(Finger(SDL_FINGERDOWN, 1, 0.95f, 0.5f));
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);
    Send(MouseButton(SDL_MOUSEBUTTONUP, 100, 300));
    Send(Finger(SDL_FINGERUP, 1, 0.95f, 0.5f));
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);

    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 300));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    // The release is beyond the right edge at 669, so x is held at the column's width, 338, and y
    // 0 becomes 600. The touch must still end, even though its last point is in a bar.
    Send(MouseButton(SDL_MOUSEBUTTONUP, 950, 0));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{338, 600}));
}

TEST_F(SdlEventTranslatorTest, OnlyTheLeftButtonIsAFinger)
{
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT));
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventTranslatorTest, ARealTouchAndTheMousePressSdlMakesFromItAreOneTouch)
{
    // SDL reports a finger, then the mouse events it synthesises from it, in the same frame.
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 116, 756, SDL_TOUCH_MOUSEID));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    // 0.25 * 466 = 116.5 and 1008 - 0.75 * 1008 = 252. The half pixel shows that the position
    // comes from the finger, since the mouse event carries a whole 116.
    EXPECT_FLOAT_EQ(touch.position.x, 116.5f);
    EXPECT_FLOAT_EQ(touch.position.y, 252.0f);
    EXPECT_FALSE(Input::GetMouseButton(0));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // This point would be (300, 708) in the engine; the touch found at (233, 504) shows that only
    // the finger moved it.
    motion.motion.x = 300;
    motion.motion.y = 300;
    Send(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    Send(motion);
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{233, 504}));

    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 233, 504, SDL_TOUCH_MOUSEID));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, FingersGetSmallIdsThatAreReusedOnceLifted)
{
    // An SDL finger id can be too large for 32 bits, so the engine is given the lowest free small
    // number instead.
    Send(Finger(SDL_FINGERDOWN, 0x7fff000011112222, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.9f, 0.9f));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Send(Finger(SDL_FINGERUP, 0x7fff000011112222, 0.1f, 0.1f));
    engine.Frame(FRAME);
    // The lift freed id 0, so this finger takes it while finger 42 keeps 1. The older finger is
    // now listed first, which is why index and id are crossed below.
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // A finger lifted that never went down (it began before the window had focus) is ignored.
    Send(Finger(SDL_FINGERUP, 777, 0.5f, 0.5f));
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlEventTranslatorTest, TouchesSdlMakesFromTheMouseAreIgnored)
{
    // Here the mouse is the original and the finger the copy, so the mouse press is kept; counting
    // both would give two touches.
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 233, 504));
    engine.Frame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(SdlEventTranslatorTest, TheWheelScrollsAwayFromTheUserWhateverTheSystemDirection)
{
    struct Case {
        float preciseY;
        Uint32 direction;
        Uint32 which;
        float expected;
    };
    // The last case expects 0 straight after one of -2, so a frame's scroll must not carry over
    // into the next.
    for (const Case& c : std::vector<Case>{{1.5f, SDL_MOUSEWHEEL_NORMAL, 0, 1.5f},
                                           {1.5f, SDL_MOUSEWHEEL_FLIPPED, 0, -1.5f},
                                           {-2, SDL_MOUSEWHEEL_NORMAL, 0, -2},
                                           {3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID, 0}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = c.which;
        e.wheel.preciseY = c.preciseY;
        // For 1.5 the whole-step field holds 1, so the expected 1.5 shows that the fractional
        // value is the one read.
        e.wheel.y = static_cast<Sint32>(c.preciseY);
        e.wheel.direction = c.direction;
        Send(e);
        engine.Frame(FRAME);
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), c.expected) << c.preciseY << " " << c.direction;
    }
}

TEST_F(SdlEventTranslatorTest, WindowAndKeyEventsBecomeActions)
{
    const auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    const auto key = [](SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;

    // Translate is called directly here because Send accepts nothing but Action::None.
    EXPECT_EQ(events.Translate(quit), Action::Quit);
    EXPECT_EQ(events.Translate(window(SDL_WINDOWEVENT_CLOSE)), Action::Quit);
    EXPECT_EQ(events.Translate(window(SDL_WINDOWEVENT_FOCUS_LOST)), Action::FocusLost);
    EXPECT_EQ(events.Translate(window(SDL_WINDOWEVENT_FOCUS_GAINED)), Action::FocusGained);
    EXPECT_EQ(events.Translate(window(SDL_WINDOWEVENT_SIZE_CHANGED)), Action::Resized);
    EXPECT_EQ(events.Translate(window(SDL_WINDOWEVENT_EXPOSED)), Action::Exposed);
    EXPECT_EQ(events.Translate(background), Action::FocusLost);
    EXPECT_EQ(events.Translate(key(SDLK_ESCAPE, 0)), Action::Escape);
    // Holding Esc closes one popup, not one per key repeat.
    EXPECT_EQ(events.Translate(key(SDLK_ESCAPE, 1)), Action::None);
    EXPECT_EQ(events.Translate(key(SDLK_SPACE, 0)), Action::None);
}

} // namespace
