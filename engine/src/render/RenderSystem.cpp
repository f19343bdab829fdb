/*
 * Keeps the lists of live particle systems and trails and updates each list at its own point in
 * the frame. Components add and remove themselves, and the lists hold plain pointers without
 * owning them, so a component must be removed before it dies.
 */
#include "render/RenderSystem.h"

#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item)
{
    // A second entry would simulate the component twice per frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

RenderSystem::~RenderSystem()
{
    // Components may outlive this system; clearing their back pointers stops their destructors
    // from calling Remove on it.
    for (ParticleSystem* system : _particleSystems) {
        system->_system = nullptr;
    }
    for (TrailRenderer* trail : _trails) {
        trail->_system = nullptr;
    }
}

void RenderSystem::Add(ParticleSystem* system) { AddOnce(_particleSystems, system); }
void RenderSystem::Remove(ParticleSystem* system) { RemoveFrom(_particleSystems, system); }
void RenderSystem::Add(TrailRenderer* trail) { AddOnce(_trails, trail); }
void RenderSystem::Remove(TrailRenderer* trail) { RemoveFrom(_trails, trail); }

void RenderSystem::OnLateFrame(float deltaTime, float /*unscaledDeltaTime*/)
{
    // Index loop: simulating runs no game code, but stays safe if a system is added meanwhile.
    for (std::size_t i = 0; i < _particleSystems.size(); ++i) {
        _particleSystems[i]->Simulate(deltaTime);
    }
}

void RenderSystem::OnEndFrame()
{
    // Read once, so all trails share the same stamp.
    const float now = Time::time();
    for (TrailRenderer* trail : _trails) {
        trail->Record(now);
    }
}

} // namespace engine
