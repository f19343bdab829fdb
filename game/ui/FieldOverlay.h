#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Brevane {

class Cam;

/// Where the overlays over the field (numbers, coins) place what they show: a field point as the
/// camera sees it, in the reference pixels of the canvases' layout from the bottom left.
class FieldOverlay {
public:
    FieldOverlay() = delete;

    /// `point` of the plane z = 0 seen through `rig`'s camera; the screen's centre without one.
    [[nodiscard]] static engine::Vector2 ToReference(const Cam* rig, engine::Vector3 point);
    /// Height of the screen in reference pixels.
    [[nodiscard]] static float ReferenceHeight();
};

} // namespace Brevane
