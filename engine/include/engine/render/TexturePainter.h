#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

#include <span>

namespace engine {

/// Paints anti-aliased shapes into a texture, for sprites and icons made in code.
///
/// Coordinates are pixels of the texture with the origin at its bottom-left corner (row 0 at the
/// bottom); pixel (x, y) covers [x, x + 1] × [y, y + 1]. Each shape is blended over what is
/// already there ("over", straight alpha), with its edge softened across one pixel, so shapes
/// stay crisp at any size. Parts outside the texture are clipped. Every painted pixel bumps the
/// texture's revision, so front ends upload it again. A new texture is opaque black:
/// `Clear(Color::Clear())` first to paint shapes on a transparent background.
class TexturePainter {
public:
    explicit TexturePainter(Texture2D& texture) : _texture(texture) {}

    /// Replaces every pixel with `color` (no blending).
    void Clear(Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    /// The band between `innerRadius` and `outerRadius`.
    void FillRing(Vector2 center, float outerRadius, float innerRadius, Color color);
    void FillRoundedRect(Rect rect, float cornerRadius, Color color);
    /// A simple polygon (convex or not, not self-intersecting), points in either winding.
    void FillPolygon(std::span<const Vector2> points, Color color);
    /// A star of `points` tips on `outerRadius` and notches on `innerRadius`, its first tip
    /// `rotation` degrees counter-clockwise from straight up.
    void FillStar(Vector2 center, float outerRadius, float innerRadius, int points, float rotation, Color color);
    /// A cut gem's outline filling `bounds`: a flat top, a wide girdle at 70 % of the height and a
    /// point at the bottom.
    void FillGem(Rect bounds, Color color);
    /// A rectangle (corners rounded by `cornerRadius`) shaded from `bottom` at its lower edge to
    /// `top` at its upper edge.
    void FillVerticalGradient(Rect rect, Color bottom, Color top, float cornerRadius = 0);

private:
    Texture2D& _texture;
};

} // namespace engine
