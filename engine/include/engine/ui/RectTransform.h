#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

/// The rectangle of an interface widget, laid out inside its parent's rectangle.
///
/// Anchors are fractions of the parent's rectangle ((0, 0) its lower-left corner, (1, 1) its
/// upper-right); the pivot is a fraction of this rectangle. The anchor reference point is the
/// anchors' blend by the pivot, and `anchoredPosition` is the pivot's offset from it in the
/// parent's local units. That offset lives in the object's `Transform`: local position (x, y) =
/// reference point + anchoredPosition, so moving the transform moves the widget, and under an
/// overlay canvas world positions are screen pixels. The rectangle's size is the anchors' share of
/// the parent's size plus `sizeDelta`.
///
/// Changing a rectangle lays out the rectangles below it at once: each keeps its
/// `anchoredPosition` and `sizeDelta` against the new parent rectangle. A rectangle placed under a
/// new parent is laid out against it when it is enabled there.
class RectTransform final : public Component {
public:
    /// Every setting at once, for building layouts.
    struct Def {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100, 100};
        Vector2 anchoredPosition{};
    };

    /// Applies `def` and lays out this rectangle and those below it once.
    RectTransform& Set(const Def& def);

    [[nodiscard]] Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    [[nodiscard]] Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    [[nodiscard]] Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    [[nodiscard]] Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);

    /// Offset of the pivot from the anchor reference point, parent's local units.
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// Lower-left corner's offset from the lower-left anchor (x = left edge, y = bottom edge).
    [[nodiscard]] Vector2 offsetMin() const;
    /// Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vector2 offset);
    /// Upper-right corner's offset from the upper-right anchor (x = right edge, y = top edge).
    [[nodiscard]] Vector2 offsetMax() const;
    /// Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vector2 offset);

    /// This rectangle in its own local space, the pivot at the origin.
    [[nodiscard]] Rect rect() const;
    /// The axis-aligned bounds of this rectangle in world space (screen pixels under an overlay
    /// canvas).
    [[nodiscard]] Rect WorldRect() const;

    /// Lays this rectangle out against its parent's current rectangle, keeping `anchoredPosition`
    /// and `sizeDelta`, then the rectangles below it.
    void Layout();

    void OnEnable() override { Layout(); }

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    // The anchor reference point and the size of the last layout, in the parent's local units.
    Vector2 _reference{};
    Vector2 _size{100, 100};
};

} // namespace engine
