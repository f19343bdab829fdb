#include "services/hub/BvTexture2DExtensions.h"

#include "engine/Texture2D.h"

namespace Brevane::GameUtils {

std::shared_ptr<engine::Texture2D> BvTexture2DExtensions::Duplicate(const engine::Texture2D& that)
{
    auto copy = std::make_shared<engine::Texture2D>(that.width(), that.height());
    copy->SetPixels(that.pixels());
    return copy;
}

} // namespace Brevane::GameUtils
