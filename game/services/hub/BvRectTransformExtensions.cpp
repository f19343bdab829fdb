#include "services/hub/BvRectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Brevane::GameUtils {

void BvRectTransformExtensions::SetLeft(engine::RectTransform& rect, float left)
{
    rect.SetOffsetMin({left, rect.offsetMin().y});
}

void BvRectTransformExtensions::SetRight(engine::RectTransform& rect, float right)
{
    rect.SetOffsetMax({-right, rect.offsetMax().y});
}

void BvRectTransformExtensions::SetTop(engine::RectTransform& rect, float top)
{
    rect.SetOffsetMax({rect.offsetMax().x, -top});
}

void BvRectTransformExtensions::SetBottom(engine::RectTransform& rect, float bottom)
{
    rect.SetOffsetMin({rect.offsetMin().x, bottom});
}

} // namespace Brevane::GameUtils
