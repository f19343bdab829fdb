/*
 * Fits the canvas's root rectangle to the screen and hands the canvas to UISystem. Enabling fits
 * it at once; UISystem calls Refresh again each time it prepares its canvases, which is how a new
 * screen size reaches the layout.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const
{
    // A screen 1920 wide with a reference width of 960 gives 2; without a reference width, units
    // are pixels.
    return referenceWidth > 0 ? static_cast<float>(Screen::width()) / referenceWidth : 1.0f;
}

RectTransform& Canvas::rectTransform()
{
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        return *rect;
    }
    return *gameObject().AddComponent<RectTransform>();
}

void Canvas::Refresh()
{
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float scale = scaleFactor();
    // Refresh runs for each raycast and draw list, so an unchanged fit must not lay out the whole
    // subtree again.
    if (width == _fittedWidth && height == _fittedHeight && scale == _fittedScale) {
        return;
    }
    _fittedWidth = width;
    _fittedHeight = height;
    _fittedScale = scale;

    // The root rectangle is the screen in reference pixels, centred on the screen's centre, so
    // a child's world position is its screen position in pixels.
    Transform& t = transform();
    const Transform* parent = t.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // Dividing by the parent's scale makes the world scale come out as `scale`; a zero parent
    // scale cannot be divided out.
    t.SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale,
                     parentScale.y != 0 ? scale / parentScale.y : scale, 1});
    RectTransform& rect = rectTransform();
    rect.Set({.anchorMin = {0, 0},
              .anchorMax = {0, 0},
              .pivot = {0.5f, 0.5f},
              .sizeDelta = {width / scale, height / scale}});
    // Comes after Set, which writes the local position itself and would undo this one.
    t.SetPosition({width / 2, height / 2, t.position().z});
}

void Canvas::OnEnable()
{
    Refresh();
    Engine::Current().System<UISystem>().Register(*this);
}

} // namespace engine
