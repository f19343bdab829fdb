/*
 * Drives a scroll view through the running engine, with pointer and wheel input queued and then
 * handled one frame at a time, and reads the result from the content's anchored position and the
 * world rectangles. The expected offsets rest on one figure: 2000 of content less 800 of viewport
 * leaves 1200 hidden. Pointer positions are in screen pixels and offsets in reference pixels, so
 * `Scale()` converts between the two. The two buttons show whether a press ended as a click or a
 * drag, and whether clipping hides a widget from the pointer.
 */
#include "WidgetScene.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 600 × 800 scroll view in the middle of the screen, its viewport filling it, and a 2000-high
// content pinned to the viewport's top with a button in its top row and one just out of view.
class ScrollView : public engine::testing::WidgetScene {
protected:
    explicit ScrollView(int width = 1242, int height = 2688) : WidgetScene(width, height)
    {
        GameObject& canvas = MakeCanvas("Canvas")->gameObject();
        RectTransform* viewRect = MakeRect(canvas, "Scroll", {621, 1344}, {600, 800});
        // Presses between the buttons, such as those at the viewport's centre, have only this
        // image to hit.
        viewRect->gameObject().AddComponent<Image>();
        scroll = viewRect->gameObject().AddComponent<ScrollRect>();

        viewport = viewRect->gameObject().CreateChild("Viewport")->AddComponent<RectTransform>();
        viewport->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        content = viewport->gameObject().CreateChild("Content")->AddComponent<RectTransform>();
        // With anchor and pivot both at the top, `anchoredPosition().y` is 0 when the two tops
        // meet and grows as the content moves up, which is why `ScrolledBy()` can return it
        // directly.
        content->Set({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 2000}});
        scroll->viewport = viewport;
        scroll->content = content;

        topButton = MakeButton(content->gameObject(), "top", {300, 1900}, {500, 150}, topClicks);
        // The button's centre is 900 below the content's top and its upper edge 850 below, so the
        // 800-high viewport misses it by 50.
        belowButton = MakeButton(content->gameObject(), "below", {300, 1100}, {500, 100}, belowClicks);
    }

    float Scale() const { return static_cast<float>(Screen::width()) / Canvas::REFERENCE_WIDTH; }
    // Pixels the content is scrolled down from the top, in reference pixels.
    float ScrolledBy() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    int topClicks = 0;
    int belowClicks = 0;
    Button* topButton = nullptr;
    Button* belowButton = nullptr;
};

TEST_F(ScrollView, NormalizedPositionZeroOneShowsTheTop)
{
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-5f);

    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ScrolledBy(), 1200, 0.01f);
    EXPECT_NEAR(content->WorldRect().y, viewport->WorldRect().y, 0.01f);

    // 1 is the top and 0 the bottom, so 0.25 leaves (1 - 0.25) x 1200 = 900 scrolled past.
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(ScrolledBy(), 900, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);
    EXPECT_NEAR(content->WorldRect().yMax(), viewport->WorldRect().yMax(), 0.01f);

    // A position beyond the range is held at the top instead of lifting the content off the edge.
    scroll->SetNormalizedPosition({0, 7});
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);
}

TEST_F(ScrollView, DraggingFromAButtonScrollsInsteadOfClicking)
{
    const Vector2 start = CenterOf(*topButton->gameObject().GetComponent<RectTransform>());
    Press(start);
    for (int step = 1; step <= 6; ++step) {
        // The first step of 50 only starts the drag; the other five move the content by 250 screen
        // pixels.
        MoveTo(start + Vector2{0, 50.0f * static_cast<float>(step)});
    }
    Release(start + Vector2{0, 300});
    EXPECT_EQ(topClicks, 0);
    // The content follows the pointer from where the drag set in.
    EXPECT_NEAR(ScrolledBy(), (300 - 50) / Scale(), 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - ScrolledBy() / 1200, 1e-4f);
}

TEST_F(ScrollView, AWobbleBelowTheThresholdStillClicks)
{
    const Vector2 start = CenterOf(*topButton->gameObject().GetComponent<RectTransform>());
    Press(start);
    // The threshold is in reference pixels, so half of it is scaled to screen pixels to stay below
    // the limit on a screen of another width.
    MoveTo(start + Vector2{0, UISystem::DRAG_THRESHOLD * Scale() * 0.5f});
    Release(start + Vector2{0, UISystem::DRAG_THRESHOLD * Scale() * 0.5f});
    EXPECT_EQ(topClicks, 1);
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);
}

TEST_F(ScrollView, TheContentStopsAtItsEdges)
{
    const Vector2 start = viewport->WorldRect().center();
    Press(start);
    MoveTo(start - Vector2{0, 30});
    MoveTo(start - Vector2{0, 230}); // pulling the top down past the viewport's top
    Release(start - Vector2{0, 230});
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);

    // The press has to land inside the view, whose lower edge is 400 below the centre.
    Press(start - Vector2{0, 350});
    MoveTo(start - Vector2{0, 300});
    MoveTo(start + Vector2{0, 1300}); // 1600 up, beyond the 1200 that are hidden
    Release(start + Vector2{0, 1300});
    EXPECT_NEAR(ScrolledBy(), 1200, 0.01f);
    EXPECT_NEAR(content->WorldRect().y, viewport->WorldRect().y, 0.01f);
}

TEST_F(ScrollView, TheWheelScrollsTheViewUnderThePointer)
{
    MoveTo(viewport->WorldRect().center());
    engine.inputQueue().Scroll(-2); // toward the user: further down the list
    engine.Frame(FRAME);
    EXPECT_NEAR(ScrolledBy(), 2 * scroll->scrollSensitivity, 0.01f);
    engine.inputQueue().Scroll(5);
    engine.Frame(FRAME);
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);

    // The content is back at the top, where -2 would move it if it reached the view, so an offset
    // of 0 proves the wheel was ignored.
    MoveTo({10, 10}); // outside the view
    engine.inputQueue().Scroll(-2);
    engine.Frame(FRAME);
    EXPECT_NEAR(ScrolledBy(), 0, 0.01f);
}

TEST_F(ScrollView, ContentOutsideTheViewportIsClippedForThePointerAndTheFrontEnd)
{
    // Worked out anew on each call, because scrolling moves the button.
    const auto belowAt = [&] {
        return CenterOf(*belowButton->gameObject().GetComponent<RectTransform>());
    };
    ASSERT_FALSE(viewport->WorldRect().Contains(belowAt()));
    Tap(belowAt());
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(engine.System<UISystem>().Raycast(belowAt()).graphic, nullptr);

    bool listed = false;
    // A clipped widget stays in the draw list, and its item carries the rectangle to cut it to.
    for (const UISystem::DrawItem& item : engine.System<UISystem>().DrawList()) {
        if (item.graphic == belowButton->gameObject().GetComponent<Image>()) {
            listed = true;
            EXPECT_TRUE(item.clipped);
            EXPECT_EQ(item.clip, scroll->ClipRect());
        }
    }
    EXPECT_TRUE(listed);

    // Scrolling by half of 1200 brings the button's centre from 900 to 300 below the viewport's
    // top.
    scroll->SetNormalizedPosition({0, 0.5f});
    ASSERT_TRUE(viewport->WorldRect().Contains(belowAt()));
    Tap(belowAt());
    EXPECT_EQ(belowClicks, 1);
}

class NarrowScrollView : public ScrollView {
protected:
    NarrowScrollView() : ScrollView(466, 1008) {}
};

TEST_F(NarrowScrollView, DragsMoveTheContentByTheScreenDistanceInReferencePixels)
{
    const Vector2 start = viewport->WorldRect().center();
    Press(start);
    MoveTo(start + Vector2{0, 20});
    MoveTo(start + Vector2{0, 120});
    Release(start + Vector2{0, 120});
    // The first 20 pixels start the drag, which leaves 120 - 20 = 100 screen pixels to convert.
    EXPECT_NEAR(ScrolledBy(), 100 / Scale(), 0.01f);
}

} // namespace
