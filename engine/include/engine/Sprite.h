#pragma once

#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

#include <memory>
#include <string>

namespace engine {

/// A region of a texture with a pivot; drawn one world unit per `pixelsPerUnit` pixels.
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    /// A sprite over the whole of `texture`, pivot at its centre.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture2D> texture,
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
};

} // namespace engine
