#pragma once

#include "engine/Vector2.h"
#include "field/Item.h"

#include <optional>

namespace Brevane {

/// A tap: damages every block and collects every diamond within its radius under the touch,
/// then goes 0.2 s later. Its sprite is drawn for size 1 and scaled to the tap's size.
class Finger : public Item {
public:
    static constexpr float LIFETIME = 0.2f;

    void Die();
    void Start() override;
    /// The screen position (pixels) of the touch that made this tap, read when the touch began:
    /// the tap starts a frame later, when that touch may have moved or another one begun.
    void SetTouchPosition(engine::Vector2 pixel) { _touchPosition = pixel; }

    /// The field point under screen position `pixel` for a screen `width` × `height`, a camera at
    /// world z `cameraZ` (negative) and a rig at world y `rigY`.
    [[nodiscard]] static engine::Vector2 ScreenToField(engine::Vector2 pixel, int width, int height, float cameraZ,
                                                       float rigY);

private:
    // Unset for a tap made without a touch (a test, a tool): it then reads the touch of the frame
    // it starts in.
    std::optional<engine::Vector2> _touchPosition;
};

} // namespace Brevane
