#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

namespace Brevane::GameUtils {

class BvSpriteExtensions {
public:
    BvSpriteExtensions() = delete;

    /// A new sprite over a copy of the whole of `that`'s texture, pivot at the centre and the
    /// default pixels per unit; `that`'s own region and pivot are not carried over. Empty when
    /// `that` has no texture.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Duplicate(const engine::Sprite& that);
};

} // namespace Brevane::GameUtils
