#pragma once

#include "engine/Vector2.h"
#include "field/Item.h"

namespace Brevane {

/// A tap: damages every block and collects every diamond within its radius under the touch,
/// then goes 0.2 s later. Its sprite is drawn for size 1 and scaled to the tap's size.
class Finger : public Item {
public:
    static constexpr float LIFETIME = 0.2f;

    void Die();
    void Start() override;

    /// The field point under screen position `pixel` for a screen `width` × `height`, a camera at
    /// world z `cameraZ` (negative) and a rig at world y `rigY`.
    [[nodiscard]] static engine::Vector2 ScreenToField(engine::Vector2 pixel, int width, int height, float cameraZ,
                                                       float rigY);
};

} // namespace Brevane
