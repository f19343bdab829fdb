#pragma once

#include "engine/EngineSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundEvent.h"

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

/// The engine's audio: the installed backend, the active sources and the sound events.
///
/// Reach it with `Engine::Current().System<AudioSystem>()`. Each frame (after the updates and
/// named calls) it advances the playing sources by the frame's real duration.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Installs `backend` (replacing and destroying the previous one) and returns it. Sources
    /// already playing are not replayed on the new backend.
    template <class T>
    T& SetBackend(std::unique_ptr<T> backend)
    {
        assert(backend && "use RemoveBackend to remove the backend");
        T& ref = *backend;
        Install(std::move(backend));
        return ref;
    }
    void RemoveBackend() { Install(nullptr); }
    /// The installed backend, or null: then nothing is heard.
    [[nodiscard]] AudioBackend* backend() const { return _backend.get(); }

    void OnLateFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    friend class AudioSource;
    friend class SoundEvents;

    struct EventEntry {
        SoundEvent event;
        std::size_t nextClip = 0;
        long long lastFrame = -1;
    };

    void Install(std::unique_ptr<AudioBackend> backend);
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::map<std::string, EventEntry, std::less<>> _events;
};

} // namespace engine
