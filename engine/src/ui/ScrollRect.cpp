/*
 * Moves a content rectangle behind a viewport by dragging, wheel steps or a normalized position.
 * Measurements are taken in the viewport's local space, so scale and rotation of either rectangle
 * are already accounted for. Drag, Scroll and SetNormalizedPosition each work out where the
 * content's minimum corner should go and leave the limits to MoveContentTo. BeginDrag must come
 * before Drag, which measures from the start it recorded.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {
namespace {

// Overflows smaller than this (local units) count as fitting.
constexpr float FIT_TOLERANCE = 0.001f;

Vector2 ToLocal(const RectTransform& space, Vector2 screenPoint)
{
    return space.transform().InverseTransformPoint(Vector3(screenPoint)).xy();
}

} // namespace

RectTransform* ScrollRect::ViewRect() const
{
    // Without a live viewport the scroll rect's own rectangle serves, which may be null too.
    if (RectTransform* view = viewport.get()) {
        return view;
    }
    return gameObject().GetComponent<RectTransform>();
}

// Bounding box of the content's four corners in the viewport's local space. The caller must have
// checked that `content` is set.
ScrollRect::Bounds ScrollRect::ContentBounds(const RectTransform& view) const
{
    const RectTransform& c = *content;
    const Rect r = c.rect();
    const Vector3 corners[] = {
        {r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
    Bounds b{};
    bool first = true;
    for (const Vector3& corner : corners) {
        const Vector2 p = view.transform().InverseTransformPoint(c.transform().TransformPoint(corner)).xy();
        if (first) {
            // The first corner seeds the box, so the zero point does not count as content.
            b = {p, p};
            first = false;
        }
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vector2 ScrollRect::normalizedPosition() const
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        // Left and top, the same answer that content which fits gives.
        return {0, 1};
    }
    const Bounds c = ContentBounds(*view);
    const Rect v = view->rect();
    const float hiddenX = (c.max.x - c.min.x) - v.width;
    const float hiddenY = (c.max.y - c.min.y) - v.height;
    // 0 means the minimum edges meet and 1 the maximum edges. With a viewport from -50 to 50 and
    // content from -250 to 50, 200 is hidden and y is (-50 + 250) / 200 = 1: the top shows.
    return {hiddenX > FIT_TOLERANCE ? (v.x - c.min.x) / hiddenX : 0.0f,
            hiddenY > FIT_TOLERANCE ? (v.y - c.min.y) / hiddenY : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return;
    }
    const Bounds c = ContentBounds(*view);
    const Rect v = view->rect();
    const float hiddenX = std::max(0.0f, (c.max.x - c.min.x) - v.width);
    const float hiddenY = std::max(0.0f, (c.max.y - c.min.y) - v.height);
    // The inverse of normalizedPosition: a larger value pushes the content's minimum corner
    // further below or left of the viewport's.
    MoveContentTo({v.x - std::clamp(position.x, 0.0f, 1.0f) * hiddenX,
                   v.y - std::clamp(position.y, 0.0f, 1.0f) * hiddenY});
}

Rect ScrollRect::ClipRect() const
{
    const RectTransform* view = ViewRect();
    return view ? view->WorldRect() : Rect{};
}

void ScrollRect::MoveContentTo(Vector2 target)
{
    RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return;
    }
    const Bounds c = ContentBounds(*view);
    const Rect v = view->rect();
    const Vector2 size = c.max - c.min;
    Vector2 delta{};
    // With a viewport from 0 to 100 and content 250 wide, the left edge may lie between -150 and
    // 0.
    if (horizontal) {
        // Fitting content keeps its left edge on the viewport's; otherwise no edge comes inside.
        const float x = size.x <= v.width ? v.x : std::clamp(target.x, v.xMax() - size.x, v.x);
        delta.x = x - c.min.x;
    }
    if (vertical) {
        // The vertical axis is limited by the top edge, so fitting content rests at the top. With
        // a viewport from 0 to 100 and content 300 high, the top stays between 100 and 300.
        const float top =
            size.y <= v.height ? v.yMax() : std::clamp(target.y + size.y, v.yMax(), v.y + size.y);
        delta.y = top - c.max.y;
    }
    const Transform& space = view->transform();
    // Subtracting the transformed origin turns a local offset into a world offset: the viewport's
    // position cancels, its scale and rotation stay.
    const Vector3 worldDelta = space.TransformPoint(Vector3(delta)) - space.TransformPoint({0, 0, 0});
    Transform& moved = content->transform();
    moved.SetPosition(moved.position() + Vector3{worldDelta.x, worldDelta.y, 0});
}

void ScrollRect::BeginDrag(Vector2 screenPoint)
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return;
    }
    _dragStartPointer = ToLocal(*view, screenPoint);
    _dragStartContent = ContentBounds(*view).min;
}

void ScrollRect::Drag(Vector2 screenPoint)
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so movement swallowed by the
    // limits does not add up to a drift.
    MoveContentTo(_dragStartContent + (ToLocal(*view, screenPoint) - _dragStartPointer));
}

void ScrollRect::Scroll(float steps)
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr || !vertical) {
        return;
    }
    const Bounds c = ContentBounds(*view);
    // Away from the user shows more of the top: the content moves down.
    MoveContentTo({c.min.x, c.min.y - steps * scrollSensitivity});
}

} // namespace engine
