/*
 * Draws soft-edged shapes into a texture on the CPU. Each fill supplies a signed distance function
 * and a colour function to Paint, which visits the pixels near the shape, turns distance into
 * coverage and composites the result over what is there. Stars and gems are built as outlines for
 * the polygon fill, and plain rounded rectangles go through the gradient fill. Clear alone
 * replaces pixels instead of blending.
 */
#include "engine/render/TexturePainter.h"

#include "engine/Vector3.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Clamping first keeps out-of-range channels from wrapping round; 0.5 becomes 127.5 and rounds to
// 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
float ToFloat(std::uint8_t v) { return static_cast<float>(v) / 255.0f; }

// "Over" compositing of a straight-alpha colour onto a straight-alpha pixel.
Color32 Over(Color src, Color32 dst)
{
    const float da = ToFloat(dst.a);
    const float a = src.a + da * (1 - src.a);
    // Nothing is visible in either layer, and the divisions below would be by zero.
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    // The share of the old pixel that still shows. Half-transparent white over opaque black gives
    // a = 1 and keep = 0.5, so each channel ends at 0.5. Over an empty pixel keep is 0, and the
    // source colour survives undarkened.
    const float keep = da * (1 - src.a);
    return {ToByte((src.r * src.a + ToFloat(dst.r) * keep) / a), ToByte((src.g * src.a + ToFloat(dst.g) * keep) / a),
            ToByte((src.b * src.a + ToFloat(dst.b) * keep) / a), ToByte(a)};
}

// Blends a shape over the pixels of [minX, maxX] × [minY, maxY]. `distance` gives the signed
// distance in pixels from a point to the shape's edge (negative inside); a pixel is covered by
// 0.5 − distance at its centre, which softens the edge over one pixel. `shade` gives the colour
// at a point.
template <class Distance, class Shade>
void Paint(Texture2D& texture, float minX, float minY, float maxX, float maxY, Distance distance, Shade shade)
{
    // The extra pixel on each side leaves room for the soft edge. Clipping to the texture makes
    // the loops empty for a shape that lies wholly outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(texture.width() - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(texture.height() - 1, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A centre half a pixel or more inside is fully covered, one on the edge is half
            // covered, and one half a pixel outside is untouched.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage <= 0) {
                continue;
            }
            Color c = shade(p);
            c.a *= coverage;
            texture.SetPixel(x, y, Over(c, texture.GetPixel(x, y)));
        }
    }
}

float RoundedBoxDistance(Vector2 p, Rect rect, float radius)
{
    const Vector2 half{rect.width / 2, rect.height / 2};
    // A radius above half the shorter side would turn the inner box inside out.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vector2 c = rect.center();
    const float qx = std::abs(p.x - c.x) - (half.x - r);
    const float qy = std::abs(p.y - c.y) - (half.y - r);
    const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    // Measures to a box shrunk by r, then takes r off again. For a 10 by 10 box with radius 2, a
    // point 6 to the right of the centre has qx = 3 and qy = -3, giving 3 + 0 - 2 = 1 pixel
    // outside. The centre gives 0 - 3 - 2 = -5.
    return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float len2 = ab.SqrLength();
    // Clamping measures points beyond an end to that end. Repeated points make a zero-length edge,
    // which is treated as the point a.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Exact distance to the outline, negative inside (even-odd rule).
float PolygonDistance(Vector2 p, std::span<const Vector2> points)
{
    float nearest = INFINITY;
    bool inside = false;
    // Starting j at the last point includes the edge that closes the outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[j];
        const Vector2 b = points[i];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Flips for each edge crossed by a ray towards +x. Comparing both ends with > counts a
        // shared vertex consistently and rejects level edges, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

} // namespace

void TexturePainter::Clear(Color color)
{
    const Color32 c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    _texture.SetPixels(std::vector<Color32>(_texture.pixels().size(), c));
}

void TexturePainter::FillCircle(Vector2 center, float radius, Color color)
{
    if (radius <= 0) {
        return;
    }
    Paint(
        _texture, center.x - radius, center.y - radius, center.x + radius, center.y + radius,
        [&](Vector2 p) { return Vector2::Distance(p, center) - radius; }, [&](Vector2) { return color; });
}

void TexturePainter::FillRing(Vector2 center, float outerRadius, float innerRadius, Color color)
{
    if (outerRadius <= 0 || innerRadius >= outerRadius) {
        return;
    }
    Paint(
        _texture, center.x - outerRadius, center.y - outerRadius, center.x + outerRadius, center.y + outerRadius,
        [&](Vector2 p) {
            const float d = Vector2::Distance(p, center);
            // The larger distance keeps only what is within both limits. With radii 10 and 6, d =
            // 8 gives -2 (inside), while d = 4 gives 2 (in the hole).
            return std::max(d - outerRadius, innerRadius - d);
        },
        [&](Vector2) { return color; });
}

void TexturePainter::FillRoundedRect(Rect rect, float cornerRadius, Color color)
{
    FillVerticalGradient(rect, color, color, cornerRadius);
}

void TexturePainter::FillPolygon(std::span<const Vector2> points, Color color)
{
    if (points.size() < 3) {
        return;
    }
    float minX = points[0].x;
    float maxX = points[0].x;
    float minY = points[0].y;
    float maxY = points[0].y;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Paint(
        _texture, minX, minY, maxX, maxY, [&](Vector2 p) { return PolygonDistance(p, points); },
        [&](Vector2) { return color; });
}

void TexturePainter::FillStar(Vector2 center, float outerRadius, float innerRadius, int points, float rotation,
                              Color color)
{
    if (points < 2 || outerRadius <= 0) {
        return;
    }
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting with an outer one at 90 degrees plus
        // the rotation. Five points make ten corners, 36 degrees apart.
        const float a = (90 + rotation + static_cast<float>(i) * 180.0f / static_cast<float>(points)) * DEG_TO_RAD;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back({center.x + std::cos(a) * r, center.y + std::sin(a) * r});
    }
    FillPolygon(outline, color);
}

void TexturePainter::FillGem(Rect bounds, Color color)
{
    // The outline has its tip at the lowest y, is widest at 70% of the height and ends in a flat
    // edge half the width.
    const float girdle = bounds.y + bounds.height * 0.7f;
    const Vector2 outline[] = {{bounds.x + bounds.width * 0.5f, bounds.y},
                               {bounds.xMax(), girdle},
                               {bounds.x + bounds.width * 0.75f, bounds.yMax()},
                               {bounds.x + bounds.width * 0.25f, bounds.yMax()},
                               {bounds.x, girdle}};
    FillPolygon(outline, color);
}

void TexturePainter::FillVerticalGradient(Rect rect, Color bottom, Color top, float cornerRadius)
{
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    Paint(
        _texture, rect.x, rect.y, rect.xMax(), rect.yMax(),
        [&](Vector2 p) { return RoundedBoxDistance(p, rect, cornerRadius); },
        [&](Vector2 p) { return Color::Lerp(bottom, top, std::clamp((p.y - rect.y) / rect.height, 0.0f, 1.0f)); });
}

} // namespace engine
