#pragma once

#include "engine/audio/SoundEvent.h"

#include <string>

namespace engine {

class Transform;

/// The registry of named sound events of the current engine.
class SoundEvents {
public:
    /// Adds `event`, replacing one of the same name.
    static void Register(SoundEvent event);
    [[nodiscard]] static bool Contains(const std::string& name);
    /// Forgets every event.
    static void Clear();

    /// Fires the event `name` from `origin` (may be null): its next clip plays once through the
    /// backend. An unknown name is logged as a warning and plays nothing. With `logDuplicates`
    /// an event fired more than once in the same frame logs a line each further time (it still
    /// plays). The event's volume is scaled by `volumeScale` (clamped to 0..1). Returns whether the
    /// event exists.
    static bool Fire(const std::string& name, const Transform* origin, bool logDuplicates, float volumeScale = 1);
};

} // namespace engine
