#pragma once

namespace engine {
class AudioSource;
}

namespace Brevane::GameUtils {

/// The source of one effect throttle key, and the game time before which that key does not play
/// again.
struct SoundElement {
    engine::AudioSource* audioSource = nullptr;
    float time = 0;
};

} // namespace Brevane::GameUtils
