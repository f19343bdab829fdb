#pragma once

namespace Brevane {

/// The volumes of the sound effects and of the music, from 0 to 1 in steps of `STEP`, kept in the
/// saved progress store; 1 (the sounds as they always played) until changed. The on/off switches
/// of the settings still decide whether a sound plays at all. Static members only.
class Volumes {
public:
    Volumes() = delete;

    static constexpr const char* KEY_EFFECTS = "VOLUME_EFFECTS";
    static constexpr const char* KEY_MUSIC = "VOLUME_MUSIC";
    static constexpr float STEP = 0.1f;

    [[nodiscard]] static float Effects();
    [[nodiscard]] static float Music();
    /// Moves a volume by `steps` steps (negative: down), kept within 0 and 1.
    static void StepEffects(int steps);
    static void StepMusic(int steps);
};

} // namespace Brevane
