/*
 * Divides the sprite's pixel size by its pixels per unit: 128 at 64 gives 2.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vector2 SpriteRenderer::size() const
{
    if (!sprite || sprite->pixelsPerUnit <= 0) {
        return {};
    }
    return {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
}

} // namespace engine
