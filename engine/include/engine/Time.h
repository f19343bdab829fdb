#pragma once

namespace engine {

/// The engine's clocks, read by components. Game time is scaled by `timeScale`; a frame's real
/// duration is capped at `MAX_DELTA` seconds before scaling.
class Time {
public:
    static constexpr float MAX_DELTA = 1.0f / 3.0f;
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;

    /// Game time in seconds since the engine started (scaled).
    static float time();
    /// Duration of this frame in game time (scaled, capped).
    static float deltaTime();
    /// Real time in seconds since the engine started.
    static float unscaledTime();
    /// Real duration of this frame (capped).
    static float unscaledDeltaTime();
    /// Rate of game time: 0 stops it, 1 is normal.
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Length of one physics step in game time; 0 stops physics.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    /// Game time of the physics step being run.
    static float fixedTime();
    /// Frames run so far.
    static long long frameCount();
};

} // namespace engine
