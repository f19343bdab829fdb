#pragma once

#include "engine/Vector2.h"

namespace Brevane {

/// Touch queries of the field, over the engine's input snapshot.
class EventsManager {
public:
    /// Whether any touch began this frame.
    [[nodiscard]] static bool IsTouchBegan();
    /// Pixel position of the first touch that began this frame, else of the pointer.
    [[nodiscard]] static engine::Vector2 Position();
};

} // namespace Brevane
