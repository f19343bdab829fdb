/*
 * Keeps the playback state of one source and reports changes to the audio backend, if there is
 * one. `ActiveSystem` registers the source with the `AudioSystem`, which then calls `Advance` each
 * late frame to move the playback time. `_state` and `_time` follow the main clip, while
 * `_sounding` records that the backend may still have something to stop, one-shots included.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(Def def)
    : _clip(std::move(def.clip)), _volume(std::clamp(def.volume, 0.0f, 1.0f)), _loop(def.loop), _mute(def.mute),
      _playOnAwake(def.playOnAwake)
{}

AudioSource::~AudioSource()
{
    // Null when the source never registered, was disabled, or outlived the system.
    if (_system != nullptr) {
        Silence();
        _system->Remove(this);
    }
}

AudioSystem* AudioSource::ActiveSystem()
{
    if (!isActiveAndEnabled()) {
        return nullptr;
    }
    // Registered here as well as in `OnEnable`: a sibling's hook may use the source before its
    // own `OnEnable` ran.
    if (_system == nullptr) {
        _system = &Engine::Current().System<AudioSystem>();
        _system->Add(this);
    }
    return _system;
}

void AudioSource::OnEnable()
{
    ActiveSystem();
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    _state = State::Stopped;
    _time = 0;
    // Needs `_system` to reach the backend, so it runs before the pointer is cleared.
    Silence();
    if (_system != nullptr) {
        _system->Remove(this);
        _system = nullptr;
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == _clip) {
        return;
    }
    // `OnStop` goes out while the old clip is still set. A one-shot on a stopped source gets no
    // stop call here.
    if (_state != State::Stopped) {
        Stop();
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    // Clamped before the comparison, so asking for 1.5 at full volume changes nothing and sends no
    // call.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume) {
        return;
    }
    _volume = volume;
    if (AudioBackend* backend = _system ? _system->backend() : nullptr) {
        backend->OnVolumeChanged(*this);
    }
}

void AudioSource::SetMute(bool mute)
{
    if (mute == _mute) {
        return;
    }
    _mute = mute;
    if (AudioBackend* backend = _system ? _system->backend() : nullptr) {
        backend->OnMuteChanged(*this);
    }
}

void AudioSource::Play()
{
    AudioSystem* system = ActiveSystem();
    if (system == nullptr) {
        Debug::LogWarning("[Audio] \"" + gameObject().name + "\" cannot play: its source is disabled or inactive");
        return;
    }
    if (!_clip) {
        return;
    }
    // A clip that cannot load also ends whatever this source was playing.
    if (!_clip->LoadAudioData()) {
        Stop();
        return;
    }
    _state = State::Playing;
    _time = 0;
    // Taken once per play: `Advance` reads this copy, so a later change of `_loop` waits for the
    // next `Play`.
    _loopingPlayback = _loop;
    _sounding = true;
    if (AudioBackend* backend = system->backend()) {
        backend->OnPlay(*this);
    }
}

void AudioSource::Stop()
{
    _state = State::Stopped;
    _time = 0;
    Silence();
}

void AudioSource::Pause()
{
    if (_state != State::Playing) {
        return;
    }
    _state = State::Paused;
    if (AudioBackend* backend = _system ? _system->backend() : nullptr) {
        backend->OnPause(*this);
    }
}

void AudioSource::UnPause()
{
    if (_state != State::Paused) {
        return;
    }
    _state = State::Playing;
    if (AudioBackend* backend = _system ? _system->backend() : nullptr) {
        backend->OnUnPause(*this);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    AudioSystem* system = ActiveSystem();
    if (system == nullptr) {
        Debug::LogWarning("[Audio] \"" + gameObject().name + "\" cannot play: its source is disabled or inactive");
        return;
    }
    if (!clip) {
        Debug::LogWarning("[Audio] \"" + gameObject().name + "\" was asked to play a one-shot without a clip");
        return;
    }
    if (!clip->LoadAudioData()) {
        return;
    }
    // `_state` and `_time` are left alone, so a one-shot does not disturb the main clip's
    // position.
    _sounding = true;
    if (AudioBackend* backend = system->backend()) {
        backend->OnPlayOneShot(*this, *clip, std::max(0.0f, volumeScale));
    }
}

void AudioSource::Advance(float seconds)
{
    if (_state != State::Playing) {
        return;
    }
    const float length = _clip ? _clip->length() : 0.0f;
    _time += seconds;
    if (_time < length) {
        return;
    }
    if (_loopingPlayback && length > 0) {
        // Keeps the overshoot: 2.2 seconds into a 2 second clip continues at 0.2.
        _time = std::fmod(_time, length);
        return;
    }
    // A natural end sends no `OnStop` and leaves `_sounding` set, so a later `Stop` still reaches
    // the backend.
    _state = State::Stopped;
    _time = 0;
}

void AudioSource::Silence()
{
    if (!_sounding) {
        return;
    }
    _sounding = false;
    if (AudioBackend* backend = _system ? _system->backend() : nullptr) {
        backend->OnStop(*this);
    }
}

} // namespace engine
