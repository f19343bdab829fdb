#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

/// Draws a sprite at its object's transform, tinted by `color`.
///
/// The sprite is drawn centred on its pivot at the object's world position, rotated by the
/// world rotation and scaled by the world scale; at scale 1 it covers `size()` world units.
/// The front end multiplies the texture's pixels by `color` (straight alpha), so `color.a` is the
/// sprite's opacity.
class SpriteRenderer final : public Renderer {
public:
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite_ = nullptr, Color color_ = Color::White())
        : Renderer(Kind::Sprite), sprite(std::move(sprite_)), color(color_)
    {}

    /// The picture; nothing is drawn while it is empty.
    std::shared_ptr<Sprite> sprite;
    /// Tint and opacity.
    Color color;

    /// Size in world units at scale 1: the sprite's rectangle divided by its pixels per unit;
    /// (0, 0) without a sprite.
    [[nodiscard]] Vector2 size() const;
};

} // namespace engine
