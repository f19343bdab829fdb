#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A scroll view: a content rectangle moved behind a viewport that clips it.
///
/// Dragging inside it (beyond the interface system's small threshold) moves the content with the
/// pointer, and the wheel scrolls it vertically; the content never leaves the viewport's edges.
/// The normalized position runs from 0 to 1 on each axis over the part of the content that does
/// not fit: x = 0 shows its left edge, y = 1 its top edge. On a scrolled axis where the content
/// fits, it stays aligned to the viewport's left or top edge.
class ScrollRect final : public Component {
public:
    Ref<RectTransform> content;
    /// The clipping window; when empty, this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// Content movement per wheel step, in the viewport's local units (reference pixels).
    float scrollSensitivity = 100;

    [[nodiscard]] Vector2 normalizedPosition() const;
    /// Moves the content on the scrolled axes; values are clamped to 0..1.
    void SetNormalizedPosition(Vector2 position);

    /// The viewport's bounds in screen pixels: front ends clip the content to it, and the pointer
    /// reaches the content only inside it.
    [[nodiscard]] Rect ClipRect() const;
    [[nodiscard]] RectTransform* ViewRect() const;

private:
    friend class UISystem;

    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    [[nodiscard]] Bounds ContentBounds(const RectTransform& view) const;
    /// Moves the content so its lower-left corner, in the viewport's space, comes as close to
    /// `target` as the viewport's edges allow on the scrolled axes.
    void MoveContentTo(Vector2 target);

    void BeginDrag(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    /// `steps` wheel steps, positive away from the user (toward the top of the content).
    void Scroll(float steps);

    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
};

} // namespace engine
