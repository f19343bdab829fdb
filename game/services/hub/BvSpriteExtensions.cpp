#include "services/hub/BvSpriteExtensions.h"

#include "engine/Sprite.h"
#include "services/hub/BvTexture2DExtensions.h"

#include <cassert>

namespace Brevane::GameUtils {

std::shared_ptr<engine::Sprite> BvSpriteExtensions::Duplicate(const engine::Sprite& that)
{
    assert(that.texture && "a sprite to duplicate needs a texture");
    if (!that.texture) {
        return nullptr;
    }
    return engine::Sprite::Create(that.name, BvTexture2DExtensions::Duplicate(*that.texture));
}

} // namespace Brevane::GameUtils
