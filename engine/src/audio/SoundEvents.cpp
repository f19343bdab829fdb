/*
 * Keeps named sound events in the current engine's `AudioSystem` and fires them through its
 * backend. `Fire` picks a clip in turn, works out the volume and passes both on. Its result says
 * whether the name is registered, not whether anything was heard.
 */
#include "engine/audio/SoundEvents.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {
namespace {
AudioSystem& CurrentAudio() { return Engine::Current().System<AudioSystem>(); }
} // namespace

void SoundEvents::Register(SoundEvent event)
{
    // Copied out first, since the event is moved in the next call. Registering a name again
    // replaces its whole entry, turn and last frame included.
    std::string name = event.name;
    CurrentAudio()._events.insert_or_assign(std::move(name), AudioSystem::EventEntry{std::move(event)});
}

bool SoundEvents::Contains(const std::string& name) { return CurrentAudio()._events.contains(name); }

void SoundEvents::Clear() { CurrentAudio()._events.clear(); }

bool SoundEvents::Fire(const std::string& name, const Transform* origin, bool logDuplicates, float volumeScale)
{
    AudioSystem& audio = CurrentAudio();
    const auto it = audio._events.find(name);
    if (it == audio._events.end()) {
        Debug::LogWarning("[SoundEvents] no event named \"" + name + "\"; nothing played");
        return false;
    }
    AudioSystem::EventEntry& entry = it->second;
    const long long frame = Time::frameCount();
    // The repeat is only logged and still goes on to the backend.
    if (logDuplicates && entry.lastFrame == frame) {
        Debug::Log("[SoundEvents] \"" + name + "\" fired again in the same frame");
    }
    entry.lastFrame = frame;

    // Clips take turns rather than being drawn at random, so firing sounds never moves the
    // game's random sequence.
    const AudioClip* clip = nullptr;
    const auto& clips = entry.event.clips;
    if (!clips.empty()) {
        const std::shared_ptr<AudioClip>& next = clips[entry.nextClip % clips.size()];
        // The turn moves on even when the clip is null or cannot load; three clips go 0, 1, 2, 0.
        entry.nextClip = (entry.nextClip + 1) % clips.size();
        if (next && next->LoadAudioData()) {
            clip = next.get();
        }
    }
    if (AudioBackend* backend = audio.backend()) {
        // A null `clip` is passed on too. Volume 0.8 at scale 0.5 gives 0.4.
        backend->OnSoundEvent(name, clip,
                              std::clamp(entry.event.volume * std::clamp(volumeScale, 0.0f, 1.0f), 0.0f, 1.0f), origin);
    }
    return true;
}

} // namespace engine
