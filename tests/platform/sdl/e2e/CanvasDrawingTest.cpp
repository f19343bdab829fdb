/*
 * Lays out canvas widgets, runs the front end for a frame, reads the screen back as a picture and
 * compares its pixels with expected colours; some tests also read the count of text renderings.
 * Widgets are placed in reference pixels, so probe points go through OnScreen or WorldRect before
 * they index the picture. A picture shows the last frame run, so a change to a widget needs a
 * RunFrame before the next Shoot. Layout and picture both count y from the bottom.
 */
#include "SdlScene.h"

#include "engine/render/TexturePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

using namespace engine;
using platform::testing::Near;
using platform::testing::Picture;

namespace {

// Widgets laid out for the 1242-pixel reference on a 466-pixel screen: 0.375 screen pixels per
// reference pixel.
class CanvasDrawing : public platform::testing::SdlScene {
protected:
    static constexpr float SCALE = 466.0f / 1242.0f;

    void SetUp() override
    {
        SdlScene::SetUp();
        MakeCamera({0, 0, -4.8f});
        canvas = &engine.scene().CreateRoot("Canvas")->AddComponent<Canvas>()->gameObject();
    }

    // Both anchors sit on the parent's lower left corner, so center is the widget's middle
    // measured from there and size is its full size, whatever the parent's own size.
    static RectTransform* MakeRect(GameObject& parent, const std::string& name, Vector2 center, Vector2 size)
    {
        auto* rect = parent.CreateChild(name)->AddComponent<RectTransform>();
        rect->Set({.anchorMin = {0, 0},
                   .anchorMax = {0, 0},
                   .pivot = {0.5f, 0.5f},
                   .sizeDelta = size,
                   .anchoredPosition = center});
        return rect;
    }
    Image* MakeImage(GameObject& parent, Vector2 center, Vector2 size, Color color)
    {
        auto* image = MakeRect(parent, "Image", center, size)->gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }
    /// Screen pixels of a reference point.
    static Vector2 OnScreen(Vector2 reference) { return reference * SCALE; }

    GameObject* canvas = nullptr;
};

TEST_F(CanvasDrawing, ImagesAndSliderFillsCoverTheirRectangles)
{
    // Covers x 421 to 821 and y 1900 to 2100, so the probe at (801, 2080) is inside while x 841
    // and y 2120 are just outside.
    MakeImage(*canvas, {621, 2000}, {400, 200}, {1, 0, 0, 1});
    Image* disc = MakeImage(*canvas, {300, 2500}, {300, 300}, {0, 1, 0, 1});
    disc->sprite = Disc();
    RectTransform* sliderRect = MakeRect(*canvas, "Slider", {621, 1000}, {800, 100});
    auto* slider = sliderRect->gameObject().AddComponent<Slider>();
    // Centred in the 800 by 100 slider: (400, 50) counts from the slider's lower left corner, not
    // the canvas's.
    Image* fill = MakeImage(sliderRect->gameObject(), {400, 50}, {800, 100}, {0, 0, 1, 1});
    fill->type = Image::Type::Filled;
    slider->SetFillRect(fill->rectTransform());
    slider->SetValue(0.25f);

    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 2000})), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(OnScreen({621 + 180, 2000 + 80})), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(OnScreen({621 + 220, 2000})), BACKGROUND_PIXEL));
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 2000 + 120})), BACKGROUND_PIXEL));
    // The disc sprite is stretched over its square: its centre is filled, its corners are not.
    EXPECT_TRUE(Near(shot.At(OnScreen({300, 2500})), {0, 255, 0, 255}));
    // 140 out on both axes is about 198 from the centre, beyond the disc's radius of 150 yet still
    // within the square.
    EXPECT_TRUE(Near(shot.At(OnScreen({300 - 140, 2500 - 140})), BACKGROUND_PIXEL));
    // A quarter of the slider's 800 reference pixels, from its left edge at 221.
    EXPECT_TRUE(Near(shot.At(OnScreen({240, 1000})), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(shot.At(OnScreen({400, 1000})), {0, 0, 255, 255}));
    // The fill is 0.25 * 800 = 200 wide and ends at 421, between this probe and the one at 400.
    EXPECT_TRUE(Near(shot.At(OnScreen({440, 1000})), BACKGROUND_PIXEL));
}

TEST_F(CanvasDrawing, ButtonsShowTheTintTheEngineWorkedOut)
{
    Image* image = MakeImage(*canvas, {621, 1344}, {400, 200}, Color::White());
    auto* button = image->gameObject().AddComponent<Button>();
    // Without a fade the tint is final after a single frame, so one RunFrame per state is enough.
    button->colors.fadeDuration = 0;
    const Vector2 centre = OnScreen({621, 1344});

    button->interactable = false;
    frontEnd.RunFrame(FRAME);
    // Disabled: 78 % grey at half opacity over the background.
    EXPECT_TRUE(Near(Shoot().At(centre), {112, 125, 138, 255}, 4));

    button->interactable = true;
    frontEnd.RunFrame(FRAME);
    EXPECT_TRUE(Near(Shoot().At(centre), {255, 255, 255, 255}));

    // The queue takes screen pixels, as centre is. The pressed tint is the same 78 % grey as the
    // disabled one, 0.78 * 255 = 199, but opaque.
    engine.inputQueue().PointerButton(centre, true);
    frontEnd.RunFrame(FRAME);
    EXPECT_TRUE(Near(Shoot().At(centre), {199, 199, 199, 255}, 4));
}

TEST_F(CanvasDrawing, ScrollViewsClipTheirContentToTheViewport)
{
    RectTransform* view = MakeRect(*canvas, "Scroll", {621, 1344}, {400, 400});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = view->gameObject().CreateChild("Content")->AddComponent<RectTransform>();
    // Stretched to the viewport's width and hung from its top edge: the viewport spans y 1144 to
    // 1544, so the content reaches from 1544 down to 344.
    content->Set(
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 1200}, .anchoredPosition = {}});
    scroll->content = content;
    Image* page = content->gameObject().AddComponent<Image>();
    page->color = {0, 1, 0, 1};
    // Lies outside the viewport, where the clipped content would have been, so it shows only if
    // the clip is lifted again after the scroll view.
    MakeImage(*canvas, {621, 400}, {200, 200}, {1, 0, 0, 1});

    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 1344})), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 1160})), {0, 255, 0, 255}));
    // The content runs 800 reference pixels below the viewport: none of that shows.
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 1100})), BACKGROUND_PIXEL));
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 800})), BACKGROUND_PIXEL));
    // Clipping ends with the scroll view.
    EXPECT_TRUE(Near(shot.At(OnScreen({621, 400})), {255, 0, 0, 255}));
}

TEST_F(CanvasDrawing, TextsSitInTheirAlignmentAndAreRenderedOnlyWhenTheyChange)
{
    RectTransform* box = MakeRect(*canvas, "Label", {621, 1800}, {1000, 200});
    auto* text = box->gameObject().AddComponent<Text>();
    text->text = "WWW";
    text->fontSize = 100;
    text->alignment = TextAnchor::MiddleLeft;

    // Bright pixels in the left and right halves of the label's rectangle.
    const auto brightHalves = [&](const Picture& shot, int channel) {
        const Rect r = box->WorldRect();
        std::pair<int, int> count{0, 0};
        for (float y = r.y; y < r.yMax(); y += 1) {
            for (float x = r.x; x < r.xMax(); x += 1) {
                const Color32 c = shot.At(x, y);
                // Channel 0 reads red, any other value green. White ink counts in both and red ink
                // only in the first, which tells a recoloured text from one that is still white.
                const int value = channel == 0 ? c.r : c.g;
                if (value > 200) {
                    (x < r.center().x ? count.first : count.second) += 1;
                }
            }
        }
        return count;
    };

    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().textRenders, 1);
    const auto [left, right] = brightHalves(Shoot(), 1);
    EXPECT_GT(left, 200);
    EXPECT_EQ(right, 0);

    frontEnd.RunFrame(FRAME);
    // The count covers the last frame only and drops to 0 when that frame finds the text
    // unchanged.
    EXPECT_EQ(frontEnd.lastFrameStats().textRenders, 0);

    // A new colour is a new tint, not a new rendering.
    text->color = {1, 0, 0, 1};
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().textRenders, 0);
    EXPECT_EQ(brightHalves(Shoot(), 1).first, 0);
    EXPECT_GT(brightHalves(Shoot(), 0).first, 200);

    text->alignment = TextAnchor::MiddleRight;
    text->text = "WW";
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().textRenders, 1);
    const auto [leftAfter, rightAfter] = brightHalves(Shoot(), 0);
    EXPECT_EQ(leftAfter, 0);
    EXPECT_GT(rightAfter, 150);
}

TEST_F(CanvasDrawing, TextsGrowWithThePlayersTextSizeAsFarAsTheirRectangleAllows)
{
    RectTransform* box = MakeRect(*canvas, "Label", {621, 1800}, {1000, 200});
    auto* text = box->gameObject().AddComponent<Text>();
    text->text = "WW";
    text->fontSize = 100;
    const auto inked = [&] {
        const Picture shot = Shoot();
        const Rect r = box->WorldRect();
        int count = 0;
        // The scan reaches 40 pixels past the rectangle on each side, so ink that spills out of it
        // is counted too.
        for (float y = r.y - 40; y < r.yMax() + 40; y += 1) {
            for (float x = r.x - 40; x < r.xMax() + 40; x += 1) {
                count += shot.At(x, y).g > 200 ? 1 : 0;
            }
        }
        return count;
    };
    frontEnd.RunFrame(FRAME);
    const int own = inked();
    // Shared by all texts, hence the reset to 1 further down; left at 1.5 it would enlarge the
    // texts of later tests in the same process.
    Text::sizeScale = 1.5f;
    frontEnd.RunFrame(FRAME);
    const int larger = inked();
    // 200 reference pixels high: the 150 % size (a line of 175) fits.
    EXPECT_GT(larger, own * 2) << "about 1.5 squared times the ink";

    text->text = "WWWWWWWWWWWWWWWW";
    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    const Rect r = box->WorldRect();
    // Looks at one column of pixels three outside each side edge, which an overflowing line would
    // have to cross.
    for (const float x : {r.x - 3, r.xMax() + 3}) {
        for (float y = r.y; y < r.yMax(); y += 1) {
            ASSERT_LE(shot.At(x, y).g, 200) << "a text too long for its rectangle shrinks into it";
        }
    }
    Text::sizeScale = 1;

    ASSERT_TRUE(Text::hasGlyph) << "the front end tells formats what its font draws";
    EXPECT_TRUE(Text::hasGlyph(U'\u00a5'));
    EXPECT_TRUE(Text::hasGlyph(U'\u0416'));
    EXPECT_FALSE(Text::hasGlyph(U'\uffe5')) << "the full-width yen sign of Japanese is missing";
}

} // namespace

namespace {

TEST_F(CanvasDrawing, NarrowSpacesBetweenDigitGroupsDrawLikeNoBreakSpaces)
{
    ASSERT_TRUE(Text::hasGlyph);
    EXPECT_TRUE(Text::hasGlyph(U'\u202f')) << "number formats keep their narrow group separator";
    EXPECT_TRUE(Text::hasGlyph(U'\u2009'));
    RectTransform* box = MakeRect(*canvas, "Amount", {621, 1344}, {1000, 200});
    auto* text = box->gameObject().AddComponent<Text>();
    text->fontSize = 120;
    const Rect r = box->WorldRect();
    // The drawn text's ink: how much, and how wide (the text is centred, so a stand-in of another
    // width moves its edges).
    const auto ink = [&](const std::string& shown) {
        text->text = shown;
        frontEnd.RunFrame(FRAME);
        const Picture shot = Shoot();
        int count = 0;
        // The edges start swapped so that the first bright pixel sets both; without any ink the
        // width comes out negative.
        float left = r.xMax();
        float right = r.x;
        for (float y = r.y; y < r.yMax(); y += 1) {
            for (float x = r.x; x < r.xMax(); x += 1) {
                if (shot.At(x, y).g > 200) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::array<float, 2>{static_cast<float>(count), right - left};
    };
    const std::array<float, 2> noBreak = ink("1\u00a0000\u00a0000");
    // Keeps the comparisons below from passing on two blank pictures.
    EXPECT_GT(noBreak[0], 0);
    // A glyph the font lacks would draw as its blank box, of another width.
    EXPECT_EQ(ink("1\u202f000\u202f000"), noBreak);
    EXPECT_EQ(ink("1\u2009000\u2009000"), noBreak);
}

// A phone-sized screen, where a popup's panel spans well over a thousand pixels.
class LargeCanvasDrawing : public CanvasDrawing {
protected:
    // The size is set in the constructor so that it is in place when SetUp runs. The inherited
    // SCALE is still that of a 466-pixel screen, so OnScreen does not fit this fixture; positions
    // have to come from WorldRect.
    LargeCanvasDrawing()
    {
        windowWidth = 1170;
        windowHeight = 2532;
    }
};

TEST_F(LargeCanvasDrawing, ALargeRoundedPanelKeepsAllFourCornersClear)
{
    auto texture = std::make_shared<Texture2D>(540, 1000);
    TexturePainter painter(*texture);
    painter.Clear(Color::Clear());
    // The panel stretches this texture to 1080 by 2000 reference pixels, about 1017 by 1884 on a
    // screen 1170 wide, so the radius of 20 grows to about 38 pixels.
    painter.FillRoundedRect({0, 0, 540, 1000}, 20, Color::White());
    Image* panel = MakeImage(*canvas, {621, 1344}, {1080, 2000}, Color::White());
    panel->sprite = Sprite::Create("Panel", texture);
    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    const Rect r = panel->rectTransform()->WorldRect();
    EXPECT_TRUE(Near(shot.At(r.center()), {255, 255, 255, 255}));
    // The third pixel in from each side: r.x + 2 and r.xMax() - 3 mirror each other because the
    // last column is r.xMax() - 1. Such a point is about 50 from the centre of the corner's arc,
    // past its radius of 38.
    for (const Vector2 corner : {Vector2{r.x + 2, r.y + 2}, Vector2{r.xMax() - 3, r.y + 2},
                                 Vector2{r.x + 2, r.yMax() - 3}, Vector2{r.xMax() - 3, r.yMax() - 3}}) {
        EXPECT_TRUE(Near(shot.At(corner), BACKGROUND_PIXEL)) << corner.x << "," << corner.y << " is rounded off";
    }
}

TEST_F(CanvasDrawing, LongTextsWrapAtTheirWidthAndOutsizedOnesStillDraw)
{
    // Well left of the right edge, so a line wider than the label would show beyond it.
    RectTransform* box = MakeRect(*canvas, "Label", {400, 2400}, {600, 100});
    auto* text = box->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::UpperLeft;
    const Rect r = box->WorldRect();
    // 64 KiB and 1 MiB. The text grows in pieces of 12 bytes until it is long enough, so the first
    // run has 5462 pieces, 65544 bytes.
    for (const std::size_t size : {std::size_t{64} << 10, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        text->text.clear();
        while (text->text.size() < size) {
            text->text += "WWWW WW WWW ";
        }
        frontEnd.RunFrame(FRAME);
        EXPECT_EQ(frontEnd.lastFrameStats().textRenders, 1);

        const Picture shot = Shoot();
        int inside = 0;
        int beyond = 0;
        int bottom = 0;
        // The lines go down from the top of the label, each no wider than the label.
        for (float y = 0; y < r.yMax(); y += 1) {
            // The label ends near x 263 on the 466-pixel screen, so about 200 columns to its right
            // are watched for lines that fail to wrap.
            for (float x = r.x; x < static_cast<float>(shot.width); x += 1) {
                if (shot.At(x, y).g > 200) {
                    (x < r.xMax() + 1 ? inside : beyond) += 1;
                    // The label's lower edge is near y 882, so ink below y 100 can come only from
                    // lines that run on far past it.
                    bottom += y < 100 ? 1 : 0;
                }
            }
        }
        // A few hundred pixels of ink a line in the interface font's thin strokes.
        EXPECT_GT(inside, 2000) << "many lines drawn";
        EXPECT_EQ(beyond, 0);
        EXPECT_GT(bottom, 0) << "the lines reach the bottom of the screen";
    }
}

} // namespace
