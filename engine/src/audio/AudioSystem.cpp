/*
 * Keeps a list of registered sources, without owning them, and advances each one every late frame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSystem::~AudioSystem()
{
    // Sources may outlive the system; with the pointer cleared, their destructors do not call back
    // into it.
    for (AudioSource* source : _sources) {
        source->_system = nullptr;
    }
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) { _backend = std::move(backend); }

void AudioSystem::Add(AudioSource* source)
{
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) {
        _sources.push_back(source);
    }
}

void AudioSystem::Remove(AudioSource* source)
{
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

void AudioSystem::OnLateFrame(float /*deltaTime*/, float unscaledDeltaTime)
{
    for (AudioSource* source : _sources) {
        // `Advance` must not add or remove sources, as this loop walks the list itself.
        source->Advance(unscaledDeltaTime);
    }
}

} // namespace engine
