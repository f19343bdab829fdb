#pragma once

#include <string>

namespace engine {

class AudioClip;
class AudioSource;
class Transform;

/// What makes the sound: implemented by a front end (a mixer) and installed in the engine's
/// `AudioSystem`. Sources and sound events report their commands here; the backend reads the
/// source's current settings (clip, volume, loop, mute) when it needs them.
///
/// A source passed to a callback is alive for the duration of the call. After `OnStop` of a
/// source the backend must hold nothing of it, since a source is stopped before it goes. A
/// command may name a source the backend never saw play (a mute before the first play, a stop
/// after the backend was replaced); the backend ignores what does not apply.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// The source starts its clip from the beginning (replacing what its clip was playing),
    /// looping when `source.loop()`, at its volume and mute as they are now (changes made before
    /// the source was first active reach the backend only this way). Called only with a loaded
    /// clip.
    virtual void OnPlay(const AudioSource& source) = 0;
    /// The source's clip and its one-shots fall silent.
    virtual void OnStop(const AudioSource& source) = 0;
    /// The source's clip and one-shots hold where they are, until `OnUnPause`.
    virtual void OnPause(const AudioSource& source) = 0;
    virtual void OnUnPause(const AudioSource& source) = 0;
    /// `source.mute()` changed; a muted source goes on playing silently.
    virtual void OnMuteChanged(const AudioSource& source) = 0;
    /// `source.volume()` changed.
    virtual void OnVolumeChanged(const AudioSource& source) = 0;
    /// `clip` plays once over the source, at `source.volume() × volumeScale`.
    virtual void OnPlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    /// The named sound event fired at `origin` (null: no origin). `clip` is what it plays, or
    /// null when the event has no playable clip (then nothing is heard).
    virtual void OnSoundEvent(const std::string& name, const AudioClip* clip, float volume,
                              const Transform* origin) = 0;
};

} // namespace engine
