#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

class AudioSystem;

/// Plays a clip at its object, and one-shot sounds over it.
///
/// The source keeps its own state (playing, paused or stopped, the playback position, mute,
/// volume) and reports every command to the installed `AudioBackend`, which makes the sound.
/// Without a backend nothing is heard but the state stays right. Playback runs in real time
/// (unscaled; a time scale of 0 does not pause it): a clip that is not looping stops by itself
/// at its end, a looping one wraps.
///
/// A source can only play while it is enabled on an active object: otherwise `Play` and
/// `PlayOneShot` are refused with a warning, and a source that becomes inactive or disabled
/// stops. With `playOnAwake` it starts playing whenever it becomes active and enabled.
class AudioSource final : public Component {
public:
    struct Def {
        std::shared_ptr<AudioClip> clip;
        /// 0 to 1.
        float volume = 1;
        bool loop = false;
        bool mute = false;
        bool playOnAwake = false;
    };

    AudioSource() : AudioSource(Def{}) {}
    explicit AudioSource(Def def);
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    /// Replaces the clip; a source that was playing or paused stops first.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] float volume() const { return _volume; }
    /// Clamped to [0, 1]; applies at once, one-shots included.
    void SetVolume(float volume);
    [[nodiscard]] bool loop() const { return _loop; }
    /// Takes effect at the next `Play`.
    void SetLoop(bool loop) { _loop = loop; }
    [[nodiscard]] bool mute() const { return _mute; }
    /// Silences the source without stopping it: it keeps playing, and its position advancing.
    void SetMute(bool mute);
    [[nodiscard]] bool playOnAwake() const { return _playOnAwake; }

    /// Plays the clip from its beginning, also when it was playing or paused. Loads the clip's
    /// data if needed; without a clip nothing happens, and a clip that fails to load stops the
    /// source.
    void Play();
    /// Stops the clip and every one-shot, and rewinds to the beginning.
    void Stop();
    /// Holds the clip where it is; only while playing.
    void Pause();
    /// Carries on from where `Pause` held it; only while paused.
    void UnPause();
    /// Plays `clip` once over whatever the source plays, at the source's volume × `volumeScale`,
    /// following the source's mute, pause and stop. Does not change `isPlaying` or `time`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    /// The clip is playing (not paused, not stopped); also while muted.
    [[nodiscard]] bool isPlaying() const { return _state == State::Playing; }
    [[nodiscard]] bool isPaused() const { return _state == State::Paused; }
    /// Playback position in the clip, seconds.
    [[nodiscard]] float time() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    enum class State { Stopped, Playing, Paused };

    /// Advances a playing clip by `seconds` of real time.
    void Advance(float seconds);
    /// The engine's audio system, with the source registered in it, while the source is
    /// active and enabled; else null.
    AudioSystem* ActiveSystem();
    /// Tells the backend that everything the source played stops, if anything might sound.
    void Silence();

    std::shared_ptr<AudioClip> _clip;
    float _volume;
    bool _loop;
    bool _mute;
    bool _playOnAwake;
    State _state = State::Stopped;
    bool _loopingPlayback = false;
    float _time = 0;
    /// Something was started on the backend since the last stop (the clip or a one-shot).
    bool _sounding = false;
    AudioSystem* _system = nullptr;
};

} // namespace engine
