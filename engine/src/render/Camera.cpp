/*
 * Converts between world units and screen pixels for a camera looking along +z, and finds the
 * scene's camera. The field of view spans the screen's width, and the half-width visible at a
 * depth gives one scale for both axes. Both point conversions share that scale, so they undo each
 * other in front of the camera.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Tangent of half the angle of view. Worked out in double precision so that 90 degrees gives
// exactly 1 and the half-width of the view equals the distance to the plane.
float TanHalfAngle(float fieldOfView)
{
    assert(fieldOfView > 0 && fieldOfView < 180 && "the camera's field of view must be in (0, 180)");
    // Release builds drop the assert, so the clamp keeps the tangent positive and finite.
    const double degrees = std::clamp(static_cast<double>(fieldOfView), 1.0, 179.0);
    return static_cast<float>(std::tan(degrees * std::numbers::pi / 360.0));
}

} // namespace

float Camera::DistanceToPlane(float planeZ) const { return planeZ - transform().position().z; }

float Camera::VisibleHalfWidth(float planeZ) const
{
    return std::max(0.0f, DistanceToPlane(planeZ)) * TanHalfAngle(fieldOfView);
}

float Camera::PixelsPerUnit(float worldZ, Vector2 screenSize) const
{
    const float halfWidth = VisibleHalfWidth(worldZ);
    // With the eye at z = -10 and a 90 degree view, the plane z = 0 has half-width 10, so an 800
    // pixel wide screen gives 40. Zero marks a plane at or behind the eye.
    return halfWidth > 0 ? screenSize.x / 2 / halfWidth : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const
{
    const Vector3 eye = transform().position();
    const float depth = world.z - eye.z;
    const float scale = PixelsPerUnit(world.z, screenSize);
    if (depth <= 0 || scale <= 0) {
        return {screenSize.x / 2, screenSize.y / 2, depth};
    }
    return {screenSize.x / 2 + (world.x - eye.x) * scale, screenSize.y / 2 + (world.y - eye.y) * scale, depth};
}

Vector3 Camera::ScreenToWorldPointOnPlane(Vector2 screenPoint, Vector2 screenSize, float planeZ) const
{
    const Vector3 eye = transform().position();
    const float scale = PixelsPerUnit(planeZ, screenSize);
    if (scale <= 0) {
        return {eye.x, eye.y, planeZ};
    }
    return {eye.x + (screenPoint.x - screenSize.x / 2) / scale, eye.y + (screenPoint.y - screenSize.y / 2) / scale,
            planeZ};
}

// Roots are searched in order and the first usable camera wins; null when there is none.
Camera* Camera::FindMain(const Scene& scene)
{
    for (const auto& root : scene.roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace engine
