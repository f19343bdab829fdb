/*
 * Checks the geometry of canvas rectangles: how anchors, pivot, size and anchored position in
 * reference pixels turn into world positions in screen pixels, and back. The parameterized tests
 * run on two screen sizes, so that a missing scale factor shows up; the others use fixed layouts
 * with numbers that can be worked out by hand. Most of them set a rectangle, read its world
 * rectangle and then check that one edit leaves the other values as they were.
 */
#include "WidgetScene.h"

#include "engine/Template.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Positions here come out of several float products and sums, so rectangles are compared to a
// hundredth of a pixel and not for equality.
void ExpectRectNear(const Rect& actual, const Rect& expected)
{
    constexpr float TOLERANCE = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.width, expected.width, TOLERANCE);
    EXPECT_NEAR(actual.height, expected.height, TOLERANCE);
}

struct ScreenSize {
    int width;
    int height;
};

class RectOnScreen : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The screen size is set before the canvas is made, so the canvas is laid out for it without a
    // frame having to run.
    RectOnScreen()
    {
        Screen::SetSize(GetParam().width, GetParam().height);
        canvas = engine.scene().CreateRoot("Canvas")->AddComponent<Canvas>();
    }

    // Screen pixels per reference pixel. Only the width decides it; the canvas height in reference
    // pixels is whatever the screen's height comes to at this scale.
    float Scale() const { return static_cast<float>(GetParam().width) / Canvas::REFERENCE_WIDTH; }
    float Width() const { return static_cast<float>(GetParam().width); }
    float Height() const { return static_cast<float>(GetParam().height); }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_P(RectOnScreen, CanvasCoversTheScreenInReferencePixels)
{
    ExpectRectNear(canvas->rectTransform().WorldRect(), {0, 0, Width(), Height()});
    EXPECT_NEAR(canvas->rectTransform().rect().width, Canvas::REFERENCE_WIDTH, 0.01f);
    EXPECT_NEAR(canvas->scaleFactor(), Scale(), 1e-6f);
}

TEST_P(RectOnScreen, AnchoredPositionAndWorldPositionAgreeInScreenPixels)
{
    struct Case {
        Vector2 anchor;
        Vector2 pivot;
        Vector2 anchoredPosition;
        // Where the anchor reference point sits on the screen, as a share of its size.
        Vector2 referenceOnScreen;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {0.5f, 0.5f}},
        {{0, 0}, {0, 0}, {40, 60}, {0, 0}},
        {{0.5f, 1}, {0.5f, 1}, {0, -740}, {0.5f, 1}},
        {{1, 1}, {1, 0}, {-20, -300}, {1, 1}},
    };
    for (const Case& c : cases) {
        auto* rect = canvas->gameObject().CreateChild("widget")->AddComponent<RectTransform>();
        rect->Set({.anchorMin = c.anchor,
                   .anchorMax = c.anchor,
                   .pivot = c.pivot,
                   .sizeDelta = {300, 200},
                   .anchoredPosition = c.anchoredPosition});
        // Offsets and sizes are scaled by this, while the anchor's share is taken of the real
        // screen. On a 1242 by 2688 screen at scale 1, anchor (0.5, 1) with offset (0, -740) puts
        // the pivot at (621, 1948), and pivot (0.5, 1) then puts the lower left corner at (471,
        // 1748).
        const float s = Scale();
        const Vector2 pivotOnScreen{Width() * c.referenceOnScreen.x + c.anchoredPosition.x * s,
                                    Height() * c.referenceOnScreen.y + c.anchoredPosition.y * s};
        const Vector3 world = rect->transform().position();
        EXPECT_NEAR(world.x, pivotOnScreen.x, 0.01f);
        EXPECT_NEAR(world.y, pivotOnScreen.y, 0.01f);
        ExpectRectNear(rect->WorldRect(), {pivotOnScreen.x - c.pivot.x * 300 * s,
                                           pivotOnScreen.y - c.pivot.y * 200 * s, 300 * s, 200 * s});

        // Back the other way: a row pushed 320 reference pixels down by its world y.
        rect->transform().SetPosition(world + Vector3{0, -320 * s, 0});
        // The move was given in screen pixels, 320 * s, and has to come back as 320 reference
        // pixels, with x untouched.
        EXPECT_NEAR(rect->anchoredPosition().x, c.anchoredPosition.x, 0.01f);
        EXPECT_NEAR(rect->anchoredPosition().y, c.anchoredPosition.y - 320, 0.01f);
    }
}

TEST_P(RectOnScreen, StretchedRectanglesFollowTheirOffsets)
{
    auto* rect = canvas->gameObject().CreateChild("panel")->AddComponent<RectTransform>();
    rect->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    // With the anchors at the parent's corners the offsets are plain margins: 10 left, 20 below,
    // and 30 right and 40 above as negative values. That takes 40 off the width and 60 off the
    // height.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    const float s = Scale();
    const float referenceHeight = Height() / s;
    EXPECT_NEAR(rect->rect().width, Canvas::REFERENCE_WIDTH - 40, 0.01f);
    EXPECT_NEAR(rect->rect().height, referenceHeight - 60, 0.01f);
    ExpectRectNear(rect->WorldRect(), {10 * s, 20 * s, Width() - 40 * s, Height() - 60 * s});
}

// The narrower screen has a scale of about 0.375, which exposes any mix-up of screen and reference
// pixels that a scale of 1 would hide.
INSTANTIATE_TEST_SUITE_P(ReferenceAndPhoneWidths, RectOnScreen,
                         ::testing::Values(ScreenSize{1242, 2688}, ScreenSize{466, 1008}));

class RectLayout : public engine::testing::WidgetScene {};

TEST_F(RectLayout, EdgeSettersMoveOneCornerAndKeepTheOther)
{
    // Left/bottom edges are offsetMin; right/top edges are minus offsetMax.
    for (const Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 1}, Vector2{1, 0.25f}}) {
        // Each pivot gets a canvas of its own. Since the anchored position belongs to the pivot,
        // an edge setter must change both size and position, by shares that depend on the pivot.
        GameObject& parent = MakeCanvas("Canvas")->gameObject();
        auto* rect = parent.CreateChild("edge")->AddComponent<RectTransform>();
        rect->Set({.anchorMin = {0.2f, 0.1f},
                   .anchorMax = {0.8f, 0.9f},
                   .pivot = pivot,
                   .sizeDelta = {-50, -80},
                   .anchoredPosition = {15, -25}});
        const Rect before = rect->WorldRect();

        // The current y is passed back in, so only the left edge should move. For the centre pivot
        // it goes from 15 + 0.5 * 50 = 40 to 70, while the other three edges stay.
        rect->SetOffsetMin({70, rect->offsetMin().y}); // left edge 70
        Rect after = rect->WorldRect();
        EXPECT_NEAR(rect->offsetMin().x, 70, 0.01f);
        EXPECT_NEAR(after.xMax(), before.xMax(), 0.01f);
        EXPECT_NEAR(after.y, before.y, 0.01f);
        EXPECT_NEAR(after.yMax(), before.yMax(), 0.01f);

        rect->SetOffsetMax({rect->offsetMax().x, -90}); // top edge 90
        after = rect->WorldRect();
        EXPECT_NEAR(rect->offsetMax().y, -90, 0.01f);
        // The left edge from the first edit must outlast the second: 0.2 * 1242 + 70 = 318.4. The
        // top is now 0.9 * 2688 - 90 = 2329.2.
        EXPECT_NEAR(after.x, 0.2f * 1242 + 70, 0.01f);
        EXPECT_NEAR(after.yMax(), 0.9f * 2688 - 90, 0.01f);
        EXPECT_NEAR(after.y, before.y, 0.01f);
    }
}

TEST_F(RectLayout, ChangingThePivotKeepsTheAnchoredPosition)
{
    GameObject& parent = MakeCanvas("Canvas")->gameObject();
    RectTransform* rect = MakeRect(parent, "box", {300, 400}, {200, 100});
    // The rectangle moves and the anchored position stays: its lower left corner, which was at
    // (200, 350) around the centre pivot, now lies on (300, 400). Unlike the edge setters, this
    // does not make up for the shift.
    rect->SetPivot({0, 0});
    EXPECT_NEAR(rect->anchoredPosition().x, 300, 0.01f);
    ExpectRectNear(rect->WorldRect(), {300, 400, 200, 100});
}

TEST_F(RectLayout, ChildrenKeepTheirPlaceAgainstAResizedParent)
{
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    RectTransform* parent = MakeRect(canvas, "content", {621, 1000}, {600, 1000});
    auto* child = parent->gameObject().CreateChild("row")->AddComponent<RectTransform>();
    // Pinned 100 below the parent's top edge.
    child->Set({.anchorMin = {0.5f, 1},
                .anchorMax = {0.5f, 1},
                .pivot = {0.5f, 1},
                .sizeDelta = {500, 80},
                .anchoredPosition = {0, -100}});
    EXPECT_NEAR(child->WorldRect().yMax(), 1500 - 100, 0.01f);

    // The parent grows around its centre at y = 1000, so its top goes from 1500 to 2000 and the
    // child's top from 1400 to 1900. The child is read straight after, with no frame in between.
    parent->SetSizeDelta({600, 2000});
    EXPECT_NEAR(child->WorldRect().yMax(), 2000 - 100, 0.01f);
    EXPECT_NEAR(child->anchoredPosition().y, -100, 0.01f);
}

TEST_F(RectLayout, ATemplatePlacedUnderAParentKeepsItsAnchoredPosition)
{
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    RectTransform* content = MakeRect(canvas, "content", {621, 1344}, {1000, 2000});
    const Template row{"Prefabs/Row", [] {
                           auto object = std::make_unique<GameObject>("Row");
                           // The row gets its layout before it has a parent, so the numbers can
                           // only take on a place on the screen once it is put under one.
                           object->AddComponent<RectTransform>()->Set({.anchorMin = {0.5f, 1},
                                                                       .anchorMax = {0.5f, 1},
                                                                       .pivot = {0.5f, 1},
                                                                       .sizeDelta = {900, 300},
                                                                       .anchoredPosition = {0, -40}});
                           return object;
                       }};
    // Placing it must keep the anchored offset rather than the world position it had without a
    // parent. The content's top is at 1344 + 1000 = 2344, so the row's top lands at 2304.
    GameObject* placed = Instantiate(row, &content->gameObject());
    auto* rect = placed->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().y, -40, 0.01f);
    EXPECT_NEAR(rect->WorldRect().yMax(), 1344 + 1000 - 40, 0.01f);
}

TEST_F(RectLayout, AResizedScreenLaysEveryCanvasOutAgain)
{
    GameObject& canvas = MakeCanvas("Canvas")->gameObject();
    auto* corner = canvas.CreateChild("corner")->AddComponent<RectTransform>();
    corner->Set({.anchorMin = {1, 1},
                 .anchorMax = {1, 1},
                 .pivot = {1, 1},
                 .sizeDelta = {200, 100},
                 .anchoredPosition = {-10, -10}});

    Screen::SetSize(466, 1008);
    // The new size is applied to existing canvases by running a frame, so the rectangle is read
    // only after this.
    engine.Frame(FRAME);
    const float s = 466.0f / 1242.0f;
    // The far corner stays 10 reference pixels inside the screen's, and the near one lies a
    // further 200 and 100 away, hence 210 and 110, each times the new scale.
    ExpectRectNear(corner->WorldRect(), {466 - 210 * s, 1008 - 110 * s, 200 * s, 100 * s});
    EXPECT_NEAR(corner->anchoredPosition().x, -10, 0.01f);
}

} // namespace
