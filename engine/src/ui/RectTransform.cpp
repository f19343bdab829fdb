/*
 * Places a rectangle relative to its parent's rectangle through anchors, pivot and size delta.
 * Layout turns these into two cached values: the reference point in the parent's space and the
 * final size. The transform's local position is the only store of the position, and the anchored
 * position is that minus the reference. Setters that affect the size or the reference therefore
 * run Layout, which also carries the change down to child rectangles.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Interpolates each axis by its own factor.
constexpr Vector2 Blend(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

} // namespace

RectTransform& RectTransform::Set(const Def& def)
{
    _anchorMin = def.anchorMin;
    _anchorMax = def.anchorMax;
    _pivot = def.pivot;
    _sizeDelta = def.sizeDelta;
    Layout();
    // Needs the reference point that Layout has just computed; set earlier, the position would be
    // measured from the old one.
    SetAnchoredPosition(def.anchoredPosition);
    return *this;
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    _anchorMin = anchor;
    Layout();
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    _anchorMax = anchor;
    Layout();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    _pivot = pivot;
    Layout();
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    _sizeDelta = size;
    Layout();
}

// Derived rather than stored, so moving the transform directly also changes the anchored position.
Vector2 RectTransform::anchoredPosition() const { return transform().localPosition().xy() - _reference; }

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({_reference.x + position.x, _reference.y + position.y, local.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Mul(_sizeDelta, Vector2{1 - _pivot.x, 1 - _pivot.y});
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // The opposite corner is read before the size changes, because it depends on the size. With
    // pivot 0.5, size 100 and position 0 the offsets are -50 and 50; a new minimum of -30 gives
    // size 80 and position -30 + 40 = 10, so the maximum stays 50.
    const Vector2 max = offsetMax();
    _sizeDelta = max - offset;
    Layout();
    SetAnchoredPosition(offset + Mul(_sizeDelta, _pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 min = offsetMin();
    _sizeDelta = offset - min;
    Layout();
    SetAnchoredPosition(min + Mul(_sizeDelta, _pivot));
}

// In local space the pivot is the origin: a width of 200 with pivot 0.5 starts at x = -100.
Rect RectTransform::rect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }

Rect RectTransform::WorldRect() const
{
    // The chain is walked once; the corners then follow from the world pivot, scale and turn.
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 scale = t.lossyScale();
    const float turn = t.rotation() * DEG_TO_RAD;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const Rect r = rect();
    const Vector2 corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 local{corners[i].x * scale.x, corners[i].y * scale.y};
        const float x = origin.x + local.x * c - local.y * s;
        const float y = origin.y + local.x * s + local.y * c;
        // The first corner seeds the bounds; starting from 0 would wrongly pull the world origin
        // into them.
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RectTransform::Layout()
{
    // Without a parent rectangle the reference point is the parent's origin and the anchors
    // stretch over nothing.
    const GameObject* parent = gameObject().parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const Rect area = parentRect ? parentRect->rect() : Rect{};
    const Vector2 areaSize{area.width, area.height};

    // For a parent 200 wide with pivot 0.5, area.x is -100; anchors 0 and 1 with pivot 0.5 put the
    // reference at -100 + 200 * 0.5 = 0. A size delta of -20 then gives a width of 200 * 1 - 20 =
    // 180.
    const Vector2 reference = Vector2{area.x, area.y} + Mul(areaSize, Blend(_anchorMin, _anchorMax, _pivot));
    // Read against the old reference before it is replaced, so the rectangle keeps its anchored
    // position when the parent resizes.
    const Vector2 anchored = anchoredPosition();
    _reference = reference;
    _size = Mul(areaSize, _anchorMax - _anchorMin) + _sizeDelta;
    SetAnchoredPosition(anchored);

    // Children read this rectangle's new size, so they come last. A child without a RectTransform
    // ends the descent on its branch.
    for (const auto& child : gameObject().children()) {
        if (auto* childRect = child->GetComponent<RectTransform>()) {
            childRect->Layout();
        }
    }
}

} // namespace engine
