/*
 * Sends pointer, touch and back-key input through the engine's input queue and checks which button
 * is clicked, which touches are left for the game field and what colour a button shows. Click
 * counters are handed to the helper that makes the buttons, so a test reads the outcome from plain
 * integers. One group of tests covers a single button, one covers widgets that overlap within a
 * canvas or across canvases, and one covers tints. The input has effect only when a frame runs, so
 * queued events are each followed by one.
 */
#include "WidgetScene.h"

#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Member order matters here: the button needs the canvas and the counter, and the tap point is
// read from the button's rectangle. That point is taken once, so a test that moved the button
// would have to work it out again.
class ButtonClicks : public engine::testing::WidgetScene {
protected:
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    int clicks = 0;
    Button* button = MakeButton(canvas, "button", {300, 300}, {200, 100}, clicks);
    Vector2 at = CenterOf(*button->gameObject().GetComponent<RectTransform>());
};

TEST_F(ButtonClicks, PressAndReleaseOnTheButtonClicksOnceOnRelease)
{
    Press(at);
    EXPECT_EQ(clicks, 0);
    Release(at);
    EXPECT_EQ(clicks, 1);
    engine.Frames(3, FRAME);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, PressOnOneAndReleaseOnAnotherClicksNeither)
{
    int otherClicks = 0;
    Button* other = MakeButton(canvas, "other", {900, 300}, {200, 100}, otherClicks);
    Press(at);
    // The pointer is moved over the second button before the release, so that button sees the
    // pointer arrive and let go but never a press of its own.
    MoveTo(CenterOf(*other->gameObject().GetComponent<RectTransform>()));
    Release(CenterOf(*other->gameObject().GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonClicks, ATouchOfAnyFingerClicks)
{
    // Finger 3 is the only finger down, so a click here shows that neither the id nor the lack of
    // lower ids matters. Each phase gets its own frame.
    engine.inputQueue().TouchEvent(3, at, TouchPhase::Began);
    engine.Frame(FRAME);
    engine.inputQueue().TouchEvent(3, at, TouchPhase::Ended);
    engine.Frame(FRAME);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, HiddenDisabledOrNonInteractableButtonsNeverClick)
{
    // Each entry switches off a single condition for being clickable. The names only label the
    // trace of a failing case.
    const std::vector<std::pair<const char*, std::function<void()>>> blockers = {
        {"object inactive", [&] { button->gameObject().SetActive(false); }},
        {"canvas inactive", [&] { canvas.SetActive(false); }},
        {"canvas disabled", [&] { canvas.GetComponent<Canvas>()->SetEnabled(false); }},
        {"button disabled", [&] { button->SetEnabled(false); }},
        {"not interactable", [&] { button->interactable = false; }},
    };
    for (const auto& [name, block] : blockers) {
        SCOPED_TRACE(name);
        // Undo every blocker before applying the next, so each case fails to click for its own
        // reason alone and not because of one left over from an earlier case.
        button->gameObject().SetActive(true);
        canvas.SetActive(true);
        canvas.GetComponent<Canvas>()->SetEnabled(true);
        button->SetEnabled(true);
        button->interactable = true;
        block();
        clicks = 0;
        Tap(at);
        // The direct call must refuse as well, so the conditions hold for clicks from code and not
        // just for those from the pointer.
        EXPECT_FALSE(button->Click());
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonClicks, ProgrammaticClickRunsTheListenersInOrderAndSaysSo)
{
    std::vector<int> order;
    button->onClick.AddListener([&] { order.push_back(2); });
    button->onClick.AddListener([&] { order.push_back(3); });
    // No frame runs in this test: the listeners are called before Click returns. The counting
    // listener from the fixture runs too, which is why clicks is 1.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(ButtonClicks, AListenerMayHideTheButtonsCanvas)
{
    bool secondRan = false;
    // Drops the fixture's counting listener; the one added next counts by itself, so a tap still
    // adds one and not two.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] {
        ++clicks;
        canvas.SetActive(false);
    });
    // This listener comes after the one that hides the canvas, and must still run: hiding the
    // button midway does not cut the round of calls short.
    button->onClick.AddListener([&] { secondRan = true; });
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(secondRan);
    // The canvas is hidden by now, so the same point no longer hits the button and the count stays
    // at 1.
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

// Where a touch begins decides whom it belongs to, for its whole life.
TEST_F(ButtonClicks, ATouchThatBeginsOverAWidgetBlockingThePointerNeverReachesTheField)
{
    auto* label = MakeRect(canvas, "label", {900, 300}, {200, 100})->gameObject().AddComponent<Image>();
    label->raycastTarget = false;
    auto* panel = MakeRect(canvas, "panel", {600, 1500}, {400, 400})->gameObject().AddComponent<Image>();
    const Vector2 field{1000, 2400};
    struct Case {
        const char* name;
        Vector2 begin;
        Vector2 end;
        bool reachesField;
    };
    for (const Case& c :
         {Case{"on the button", at, at, false},
          Case{"on a plain panel", CenterOf(*panel->rectTransform()), field, false},
          Case{"on the button, then off it", at, field, false},
          Case{"on an image that ignores the pointer", CenterOf(*label->rectTransform()), field, true},
          Case{"on the field", field, field, true}, Case{"on the field, then over the button", field, at, true}}) {
        const int clicksBefore = clicks;
        // Adds up the touches the field sees over the three stages: press, move and release. A
        // touch that belongs to the field shows once in each, giving 3; one that a widget took
        // shows in none, giving 0. Any value between would mean that the touch changed hands on
        // the way.
        int seen = 0;
        engine.inputQueue().PointerButton(c.begin, true);
        engine.Frame(FRAME);
        seen += Input::touchCount();
        // Guarded because GetTouch(0) needs a touch to exist, and in the blocked cases there is
        // none.
        if (Input::touchCount() == 1) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << c.name;
            EXPECT_EQ(Input::GetTouch(0).position, c.begin) << c.name;
        }
        MoveTo(c.end);
        seen += Input::touchCount();
        Release(c.end);
        seen += Input::touchCount();
        EXPECT_EQ(seen, c.reachesField ? 3 : 0) << c.name;
        // A click needs both ends on the button. Starting on the field and letting go over the
        // button gives none, just as leaving the button before the release does.
        EXPECT_EQ(clicks - clicksBefore, c.begin == at && c.end == at ? 1 : 0) << c.name;
        // One more frame lets the ended touch disappear, so the next case does not count it.
        engine.Frame(FRAME);
    }
    // A disabled button still covers the field.
    button->interactable = false;
    engine.inputQueue().PointerButton(at, true);
    engine.Frame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);
    Release(at);
}

// Two counters named by the expected stacking: a tap where the widgets overlap should reach only
// the high one.
class TopmostWidget : public engine::testing::WidgetScene {
protected:
    int lowClicks = 0;
    int highClicks = 0;
};

TEST_F(TopmostWidget, LaterSiblingsLieOnTop)
{
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    MakeButton(canvas, "under", {400, 400}, {300, 300}, lowClicks);
    MakeButton(canvas, "over", {450, 450}, {300, 300}, highClicks);
    // The rectangles are placed by their centres, so they span 250 to 550 and 300 to 600 on both
    // axes. 420 lies in both, 260 only in the first.
    Tap({420, 420});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    Tap({260, 260}); // only the lower one is there
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(TopmostWidget, AHigherSortOrderWinsOverHierarchyOrder)
{
    // The canvas with the higher order is made first on purpose. By hierarchy order alone the
    // later one would lie on top, so the result can only come from the sort order.
    GameObject& front = MakeCanvas("Front", 5)->gameObject();
    GameObject& back = MakeCanvas("Back", 0)->gameObject();
    MakeButton(front, "front", {400, 400}, {300, 300}, highClicks);
    MakeButton(back, "back", {400, 400}, {300, 300}, lowClicks);
    Tap({400, 400});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
}

TEST_F(TopmostWidget, APanelOverAButtonBlocksItUnlessItIgnoresThePointer)
{
    GameObject& menu = MakeCanvas("Menu", 0)->gameObject();
    MakeButton(menu, "buy", {400, 400}, {300, 300}, lowClicks);
    GameObject& popup = MakeCanvas("Popup", 1)->gameObject();
    // Centred at (621, 1344) and 1242 by 2688 in size, the panel reaches from (0, 0) to the far
    // corner and covers the button completely.
    auto* panel = MakeRect(popup, "panel", {621, 1344}, {1242, 2688})->gameObject().AddComponent<Image>();

    Tap({400, 400});
    EXPECT_EQ(lowClicks, 0);
    panel->raycastTarget = false;
    Tap({400, 400});
    EXPECT_EQ(lowClicks, 1);
    // Made to block again before the popup is hidden, so that the next click can only be due to
    // the popup being inactive.
    panel->raycastTarget = true;
    popup.SetActive(false);
    Tap({400, 400});
    EXPECT_EQ(lowClicks, 2);
}

TEST_F(TopmostWidget, ALabelOnAButtonHandsTheClickToTheButton)
{
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    Button* button = MakeButton(canvas, "button", {400, 400}, {300, 100}, highClicks);
    // The position is relative to the button, which is 300 by 100, so (150, 50) puts the label in
    // its middle and under the tap.
    auto* label = MakeRect(button->gameObject(), "label", {150, 50}, {280, 80})->gameObject().AddComponent<Text>();
    label->text = "Play";
    // The label itself is the hit, not the button's image beneath it. The click therefore has to
    // pass from the label up to the button that is its parent.
    EXPECT_EQ(engine.System<UISystem>().Raycast({400, 400}).graphic, label);
    Tap({400, 400});
    EXPECT_EQ(highClicks, 1);
}

// Tints with no fade, so every state shows in the frame it starts.
class ButtonTint : public engine::testing::WidgetScene {
protected:
    // The member initializers have run before this body, so the button and its image already
    // exist.
    ButtonTint()
    {
        button->colors = ColorBlock{.normalColor = {1, 1, 1, 1},
                                    .highlightedColor = {0.9f, 0.9f, 0.9f, 1},
                                    .pressedColor = {0.4f, 0.4f, 0.4f, 1},
                                    .selectedColor = {0.9f, 0.9f, 0.9f, 1},
                                    .disabledColor = {0.5f, 0.5f, 0.5f, 0.5f},
                                    .colorMultiplier = 1,
                                    .fadeDuration = 0};
        // A colour that differs in each channel, so that the product with a tint can be told from
        // the tint alone.
        image->color = {1, 0.5f, 0.25f, 1};
    }

    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    int clicks = 0;
    Button* button = MakeButton(canvas, "button", {300, 300}, {200, 100}, clicks);
    Image* image = button->gameObject().GetComponent<Image>();
    Vector2 at{300, 300};
    Vector2 away{1000, 2000};
};

TEST_F(ButtonTint, EachStateShowsItsColour)
{
    MoveTo(away);
    EXPECT_EQ(button->state(), Selectable::State::Normal);
    EXPECT_EQ(image->tint(), (Color{1, 1, 1, 1}));

    MoveTo(at);
    EXPECT_EQ(button->state(), Selectable::State::Highlighted);
    EXPECT_EQ(image->tint(), (Color{0.9f, 0.9f, 0.9f, 1}));

    Press(at);
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    EXPECT_EQ(image->tint(), (Color{0.4f, 0.4f, 0.4f, 1}));
    // What is drawn is the image's own colour times the tint, channel by channel: 1, 0.5 and 0.25
    // times 0.4 give 0.4, 0.2 and 0.1, with alpha left at 1.
    EXPECT_EQ(image->drawColor(), (Color{0.4f, 0.2f, 0.1f, 1}));

    // Still held, but the pointer left: no longer pressed.
    MoveTo(away);
    EXPECT_EQ(button->state(), Selectable::State::Normal);
    Release(away);

    button->interactable = false;
    // The state is read after a frame has run with the flag cleared.
    engine.Frame(FRAME);
    EXPECT_EQ(button->state(), Selectable::State::Disabled);
    EXPECT_EQ(image->tint(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(ButtonTint, TheMultiplierScalesTheStateColour)
{
    ColorBlock colors = button->colors;
    colors.colorMultiplier = 2;
    button->colors = colors;
    Press(at);
    // The multiplier applies to all four channels: 0.4 * 2 = 0.8, and alpha becomes 1 * 2 = 2,
    // which the tint keeps without clamping it to 1.
    EXPECT_EQ(image->tint(), (Color{0.8f, 0.8f, 0.8f, 2}));
}

TEST_F(ButtonTint, AColourSetWrittenBackFadesToTheNewNormalColour)
{
    // Keeps the pointer off the button, so it is in its normal state and the fade heads for the
    // normal colour.
    MoveTo(away);
    ColorBlock colors = button->colors;
    colors.normalColor = {0, 0.6f, 1, 1};
    colors.highlightedColor = colors.normalColor;
    colors.fadeDuration = 0.1f;
    button->colors = colors;

    // Half of the 0.1 s fade from white to (0, 0.6, 1): red is half-way from 1 to 0, and green
    // half-way from 1 to 0.6, which is 0.8.
    engine.Frame(0.05f);
    EXPECT_NEAR(image->tint().r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->tint().g, 0.8f, 1e-4f);
    engine.Frame(0.05f);
    EXPECT_EQ(image->tint(), (Color{0, 0.6f, 1, 1}));
    EXPECT_EQ(button->colors.pressedColor, (Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(ButtonTint, AButtonShownAgainStartsAtItsStateColourWithoutAFade)
{
    ColorBlock colors = button->colors;
    // At ten seconds, a fade would have hardly begun after one frame, so the full disabled colour
    // below can only come from a jump.
    colors.fadeDuration = 10;
    button->colors = colors;
    engine.Frame(FRAME);
    button->gameObject().SetActive(false);
    // Changed while the object is inactive, so the button comes back in another state than the one
    // it was hidden in.
    button->interactable = false;
    button->gameObject().SetActive(true);
    engine.Frame(FRAME);
    EXPECT_EQ(image->tint(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// The back key presses the cancel button of the top popup only: popups cover what lies beneath.
TEST_F(TopmostWidget, TheBackKeyPressesTheCancelButtonThatNothingCovers)
{
    GameObject& lower = MakeCanvas("Lower", 1)->gameObject();
    int lowerOk = 0;
    // An ordinary button in the same popup, there to show that the key picks by the cancel flag
    // and not by position or order of creation.
    MakeButton(lower, "ok", {300, 300}, {200, 100}, lowerOk);
    MakeButton(lower, "close", {900, 300}, {200, 100}, lowClicks)->cancel = true;
    GameObject& upper = MakeCanvas("Upper", 2)->gameObject();
    MakeRect(upper, "backdrop", {621, 1344}, {1242, 2688})->gameObject().AddComponent<Image>();
    Button* upperClose = MakeButton(upper, "close", {621, 1000}, {200, 100}, highClicks);
    upperClose->cancel = true;
    // Queues a single key press and runs the frame that reads it.
    auto back = [&] {
        engine.inputQueue().Back();
        engine.Frame(FRAME);
    };

    back();
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0) << "covered by the upper popup";
    // A cancel button that cannot be pressed is not pressed; its popup still covers the lower one.
    upperClose->interactable = false;
    back();
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    upper.SetActive(false);
    back();
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(lowerOk, 0);
    lower.SetActive(false);
    back();
    EXPECT_EQ(lowClicks, 1) << "no popup, nothing pressed";
    engine.Frame(FRAME);
    // The sum is one press for each popup in turn. This last frame has no key queued, so a key
    // that stayed pending would show up as a third.
    EXPECT_EQ(highClicks + lowClicks + lowerOk, 2) << "the key is read once";
}

} // namespace
