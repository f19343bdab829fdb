#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named sound the game fires by name (`SoundEvents::Fire`), set up with the scene.
struct SoundEvent {
    std::string name;
    /// Played one per firing, taking turns in this order; none makes a silent event.
    std::vector<std::shared_ptr<AudioClip>> clips;
    /// 0 to 1.
    float volume = 1;
};

} // namespace engine
