#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

namespace Brevane::GameUtils {

class BvTexture2DExtensions {
public:
    BvTexture2DExtensions() = delete;

    /// A new texture of the same size holding a copy of `that`'s pixels.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Duplicate(const engine::Texture2D& that);
};

} // namespace Brevane::GameUtils
