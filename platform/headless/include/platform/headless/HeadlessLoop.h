#pragma once

#include "engine/Engine.h"

#include <functional>

namespace platform {

/// Runs the engine's frames with no window: each frame lasts `frameSeconds` of game time,
/// however fast the machine runs them.
class HeadlessLoop {
public:
    explicit HeadlessLoop(engine::Engine& engine) : _engine(engine) {}

    /// Runs up to `frames` frames (forever when negative), stopping early once the platform was
    /// asked to quit. Returns the number of frames run.
    long long Run(long long frames, float frameSeconds);

    /// Asked before every frame; answering true ends the run as a quit would.
    std::function<bool()> shouldStop;

private:
    engine::Engine& _engine;
};

} // namespace platform
