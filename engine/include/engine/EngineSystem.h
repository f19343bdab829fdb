#pragma once

namespace engine {

/// A part of the engine that runs at fixed points of the frame (physics, widgets, tweens,
/// audio). The engine calls every system's hooks in registration order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// After the input snapshot (step 2): widget hit tests and clicks.
    virtual void OnInput() {}
    /// Before each physics step's `FixedUpdate`s: push moved transforms.
    virtual void OnBeforeFixedStep() {}
    /// After each physics step's `FixedUpdate`s: step, write back, dispatch contacts.
    virtual void OnFixedStep(float /*step*/) {}
    /// After the frame's updates and named calls (step 6): tweens and animations.
    virtual void OnLateFrame(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    /// After deferred destruction (step 7).
    virtual void OnEndFrame() {}
    /// When every non-persistent object was unloaded.
    virtual void OnSceneUnloaded() {}
};

} // namespace engine
