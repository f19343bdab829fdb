#pragma once

namespace engine {
class RectTransform;
}

namespace Brevane::GameUtils {

/// Edge setters for interface rectangles, in the parent's local units. Left and bottom are the
/// lower-left corner's offsets from its anchor; right and top are measured inward from the
/// upper-right anchor, so 10 puts the edge 10 units inside it.
class BvRectTransformExtensions {
public:
    BvRectTransformExtensions() = delete;

    static void SetLeft(engine::RectTransform& rect, float left);
    static void SetRight(engine::RectTransform& rect, float right);
    static void SetTop(engine::RectTransform& rect, float top);
    static void SetBottom(engine::RectTransform& rect, float bottom);
};

} // namespace Brevane::GameUtils
