/*
 * Checks the shapes that TexturePainter draws into a texture by reading back its pixels. Most
 * tests start from a clear texture, paint in one colour, and then compare either the total painted
 * area with the geometric one or single pixels with their expected coverage. Pixel (x, y) has its
 * centre at (x + 0.5, y + 0.5), and y grows upward, which is what the chosen sample points rely
 * on.
 */
#include "engine/render/TexturePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr float PI = std::numbers::pi_v<float>;

// A new texture is opaque black; these start from a clear one.
Texture2D ClearTexture(int width, int height)
{
    Texture2D texture(width, height);
    TexturePainter(texture).Clear(Color::Clear());
    return texture;
}

// Painted area in pixels: the sum of the alpha of every pixel.
float Coverage(const Texture2D& t)
{
    // An edge pixel that is half covered adds about 0.5, so the sum approximates the true area of
    // a shape painted in an opaque colour.
    float sum = 0;
    for (const Color32& p : t.pixels()) {
        sum += static_cast<float>(p.a) / 255.0f;
    }
    return sum;
}

TEST(TexturePainter, ShapesCoverTheirAreaWithAnAntiAliasedEdge)
{
    struct Case {
        const char* shape;
        std::function<void(TexturePainter&)> paint;
        float area;
    };
    const std::vector<Vector2> triangle{{10, 10}, {90, 10}, {50, 70}};
    // The same corners in the opposite order; filling must not depend on the winding.
    const std::vector<Vector2> clockwise{{10, 10}, {50, 70}, {90, 10}};
    const Case cases[] = {
        {"circle",
         [](TexturePainter& p) {
             p.FillCircle({64, 64}, 30, RED);
         },
         PI * 30 * 30},
        {"ring",
         [](TexturePainter& p) {
             p.FillRing({64, 64}, 40, 25, RED);
         },
         PI * (40 * 40 - 25 * 25)},
        {"rounded rectangle",
         [](TexturePainter& p) {
             // Each corner square of side 10 loses what lies outside its quarter circle, so the
             // four together take (4 - PI) * 100, about 86, from 4000.
             p.FillRoundedRect({20, 30, 80, 50}, 10, RED);
         },
         80 * 50 - (4 - PI) * 10 * 10},
        {"triangle", [&](TexturePainter& p) { p.FillPolygon(triangle, RED); }, 80 * 60 / 2.0f},
        {"triangle wound clockwise", [&](TexturePainter& p) { p.FillPolygon(clockwise, RED); }, 80 * 60 / 2.0f},
        // A star of n tips is 2n triangles of sides R and r around the centre.
        {"star",
         [](TexturePainter& p) {
             p.FillStar({64, 64}, 50, 20, 5, 0, RED);
         },
         5 * 50 * 20 * std::sin(PI / 5)},
        {"gem",
         [](TexturePainter& p) {
             // The expected area is a triangle 80 wide and 70 high plus a trapezoid narrowing from
             // 80 to 40 over 30: 2800 + 1800 = 4600.
             p.FillGem({24, 14, 80, 100}, RED);
         },
         80 * 70 / 2.0f + (80 + 40) / 2.0f * 30},
        {"gradient",
         [](TexturePainter& p) {
             p.FillVerticalGradient({0, 0, 128, 64}, RED, RED);
         },
         128 * 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Texture2D texture = ClearTexture(128, 128);
        TexturePainter painter(texture);
        c.paint(painter);
        // Half a percent of the area is allowed, about 14 pixels for the circle of 2827.
        EXPECT_NEAR(Coverage(texture), c.area, c.area * 0.005f);
        int partial = 0;
        for (const Color32& p : texture.pixels()) {
            partial += p.a > 0 && p.a < 255 ? 1 : 0;
            // Softening may change alpha only. Red stays at full value even on the edge, so no
            // dark fringe appears.
            if (p.a > 0) {
                EXPECT_EQ(p.r, 255);
            }
        }
        // The gradient's rectangle lies on whole pixels, so it has no partly covered ones.
        if (std::string(c.shape) != "gradient") {
            EXPECT_GT(partial, 0) << "the edge is not softened";
        }
    }
}

TEST(TexturePainter, CircleIsSolidInsideClearOutsideAndSoftOnItsEdge)
{
    Texture2D texture = ClearTexture(64, 64);
    TexturePainter(texture).FillCircle({32, 32}, 10.5f, RED);
    EXPECT_EQ(texture.GetPixel(32, 32), (Color32{255, 0, 0, 255}));
    // The centre of this pixel is about 9.5 from the circle's centre, a full pixel inside the 10.5
    // radius, so it must be solid.
    EXPECT_EQ(texture.GetPixel(32, 41), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture.GetPixel(32, 44).a, 0);
    // The pixel centre (32.5, 42.5) lies exactly on the edge: half covered.
    EXPECT_NEAR(texture.GetPixel(32, 42).a, 128, 10);
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0);
}

TEST(TexturePainter, HolesAndNotchesStayClear)
{
    Texture2D texture = ClearTexture(128, 128);
    TexturePainter painter(texture);
    painter.FillRing({32, 32}, 20, 10, RED);
    EXPECT_EQ(texture.GetPixel(32, 32).a, 0);
    // 15.5 above the centre, between the inner radius 10 and the outer 20.
    EXPECT_EQ(texture.GetPixel(32, 47).a, 255);

    painter.FillStar({96, 96}, 30, 10, 5, 0, RED);
    EXPECT_EQ(texture.GetPixel(96, 96).a, 255);
    EXPECT_EQ(texture.GetPixel(96, 115).a, 255) << "the first tip points up";
    // Straight below the centre lies a notch between the two lower tips.
    EXPECT_EQ(texture.GetPixel(96, 74).a, 0);

    painter.FillRoundedRect({0, 64, 40, 40}, 12, RED);
    EXPECT_EQ(texture.GetPixel(0, 64).a, 0) << "rounded corner";
    // On the same bottom row, but past the 12-pixel corner, where the edge is straight.
    EXPECT_EQ(texture.GetPixel(20, 64).a, 255);
}

TEST(TexturePainter, GradientRunsFromBottomToTop)
{
    Texture2D texture(4, 100);
    TexturePainter(texture).FillVerticalGradient({0, 0, 4, 100}, {0, 0, 1, 1}, {1, 1, 1, 1});
    // The colour is taken at the row's centre: row 0 is 0.5% of the way up, giving 255 * 0.005,
    // about 1, and row 50 gives 255 * 0.505, about 129.
    EXPECT_NEAR(texture.GetPixel(1, 0).r, 1, 2);
    EXPECT_NEAR(texture.GetPixel(1, 50).r, 129, 2);
    EXPECT_NEAR(texture.GetPixel(1, 99).r, 254, 2);
    EXPECT_EQ(texture.GetPixel(1, 50).b, 255);
}

TEST(TexturePainter, BlendsOverWhatIsAlreadyThere)
{
    Texture2D texture = ClearTexture(8, 8);
    TexturePainter painter(texture);
    painter.Clear({0, 0, 1, 1});
    painter.FillRoundedRect({0, 0, 4, 8}, 0, {1, 0, 0, 0.5f});
    // Half red over opaque blue leaves half of each, and the pixel stays opaque.
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{128, 0, 128, 255}));

    // Over a clear pixel a colour keeps its own value; only its alpha shows the coverage.
    painter.Clear(Color::Clear());
    painter.FillRoundedRect({0, 0, 4, 8}, 0, {1, 0, 0, 0.5f});
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(texture.GetPixel(6, 1), (Color32{0, 0, 0, 0}));
}

TEST(TexturePainter, ClipsToTheTextureAndBumpsItsRevision)
{
    Texture2D texture = ClearTexture(16, 16);
    TexturePainter painter(texture);
    const unsigned before = texture.revision();
    painter.FillCircle({-100, -100}, 5, RED);
    // A shape wholly outside changes no pixel, so the revision must not signal a change.
    EXPECT_EQ(texture.revision(), before);
    EXPECT_EQ(Coverage(texture), 0);

    painter.FillCircle({0, 0}, 8, RED);
    EXPECT_GT(texture.revision(), before);
    // A quarter of the circle falls inside the texture, about 50 pixels.
    EXPECT_NEAR(Coverage(texture), PI * 64 / 4, 2);
}

} // namespace
