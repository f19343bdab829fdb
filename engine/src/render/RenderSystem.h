#pragma once

#include "engine/EngineSystem.h"

#include <vector>

namespace engine {

class ParticleSystem;
class TrailRenderer;

/// Simulates the engine-side state of renderers: particles once per frame after the frame's
/// updates and named calls (so the particles of a system created this frame are there when the
/// front end draws), trail points once the frame's destruction is done (so they hold the final
/// positions). Only components that are enabled on active objects are registered.
class RenderSystem final : public EngineSystem {
public:
    RenderSystem() = default;
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Add(TrailRenderer* trail);
    void Remove(TrailRenderer* trail);

    void OnLateFrame(float deltaTime, float unscaledDeltaTime) override;
    void OnEndFrame() override;

private:
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<TrailRenderer*> _trails;
};

} // namespace engine
