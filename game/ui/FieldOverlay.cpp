/*
 * Turns screen pixels into the canvases' reference pixels, a scale in which the width is fixed and
 * the height follows the screen's shape. Both functions read the screen size at each call, so a
 * resize counts from the next one.
 */
#include "ui/FieldOverlay.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "field/Cam.h"

#include <algorithm>
#include <cmath>

namespace Brevane {

float FieldOverlay::ReferenceHeight()
{
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    return h * engine::Canvas::REFERENCE_WIDTH / std::max(w, 1.0f);
}

engine::Vector2 FieldOverlay::ToReference(const Cam* rig, engine::Vector3 point)
{
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    const float toReference = engine::Canvas::REFERENCE_WIDTH / std::max(w, 1.0f);
    if (rig == nullptr || rig->cam == nullptr) {
        return {w / 2 * toReference, h / 2 * toReference};
    }
    // The camera sees the plane z = 0 with a view 90 degrees wide; screen pixels from the bottom
    // left, then reference pixels.
    const engine::Vector3 eye = rig->cam->transform().position();
    // A view 90 degrees wide spans twice the eye's distance: from z = -5 on a screen 1000 pixels
    // wide, 10 units fill the width, 100 pixels each. The lower bound avoids a division by zero
    // for an eye on the plane.
    const float pixelsPerUnit = w / (2 * std::max(std::abs(eye.z), 1e-3f));
    const float x = w / 2 + (point.x - eye.x) * pixelsPerUnit;
    const float y = h / 2 + (point.y - eye.y) * pixelsPerUnit;
    return {x * toReference, y * toReference};
}

} // namespace Brevane
