/*
 * Builds a sprite that covers its whole texture.
 */
#include "engine/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture2D> texture, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is read before `texture` is moved from below; the texture must not be null.
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace engine
