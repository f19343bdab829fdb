#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Scene;

/// A perspective camera at its object's world position, looking along +z.
///
/// The field lies in the plane z = 0 and the camera stands at a negative z. The view is
/// `fieldOfView` degrees wide across the screen's width, with the same scale vertically (square
/// pixels); with the default 90 degrees the visible half-width of a plane equals the camera's
/// distance to it. The object's rotation is not applied: screen x follows world x and screen y
/// world y. Screen points are in pixels with the origin at the bottom left.
class Camera final : public Component {
public:
    static constexpr float DEFAULT_FIELD_OF_VIEW = 90;

    /// Horizontal angle of view in degrees, across the screen's width; in (0, 180).
    float fieldOfView = DEFAULT_FIELD_OF_VIEW;
    /// What the front end clears the screen to before drawing the field.
    Color backgroundColor = Color::Black();

    /// Distance along the view from the camera to the plane z = `planeZ`; not positive when the
    /// plane is not in front of the camera.
    [[nodiscard]] float DistanceToPlane(float planeZ = 0) const;
    /// Half the width of the visible part of the plane z = `planeZ`, world units.
    [[nodiscard]] float VisibleHalfWidth(float planeZ = 0) const;
    /// Screen pixels per world unit for things at world depth `worldZ`; 0 behind the camera.
    [[nodiscard]] float PixelsPerUnit(float worldZ, Vector2 screenSize) const;

    /// The pixel at which `world` appears; z of the result is its distance in front of the
    /// camera along the view. A point not in front of the camera (z <= 0) maps to the screen's
    /// centre.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    /// The point of the plane z = `planeZ` seen at pixel `screenPoint`. Maps to the point of the
    /// plane straight ahead of the camera when the plane is not in front of it or the screen has
    /// no width.
    [[nodiscard]] Vector3 ScreenToWorldPointOnPlane(Vector2 screenPoint, Vector2 screenSize, float planeZ = 0) const;

    /// The first enabled camera on an active object, in scene order; null when there is none.
    [[nodiscard]] static Camera* FindMain(const Scene& scene);
};

} // namespace engine
