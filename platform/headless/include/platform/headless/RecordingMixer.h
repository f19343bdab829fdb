#pragma once

#include "engine/Vector3.h"
#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace platform {

/// An audio backend that plays nothing and records every command, so tests and the automation
/// driver can see what played.
class RecordingMixer final : public engine::AudioBackend {
public:
    enum class Kind { Play, Stop, Pause, UnPause, Mute, Unmute, Volume, OneShot, Event };

    /// One command, with the names as they were when it came.
    struct Entry {
        Kind kind = Kind::Play;
        /// The source's object name, or for an event the event's name.
        std::string name;
        /// The clip played (the source's clip, the one-shot's or the event's); empty when none.
        std::string clip;
        /// Source volume, one-shot volume scale, or event volume.
        float volume = 1;
        /// Events: the origin's object name (empty without an origin) and world position.
        std::string origin;
        engine::Vector3 position;

        /// One line: `play Music "menu"`, `event Shoot "shoot" from SoundManager`, ...
        [[nodiscard]] std::string Text() const;
    };

    /// Installs a new recording mixer in the current engine's audio system and returns it.
    static RecordingMixer& Install();

    void OnPlay(const engine::AudioSource& source) override;
    void OnStop(const engine::AudioSource& source) override;
    void OnPause(const engine::AudioSource& source) override;
    void OnUnPause(const engine::AudioSource& source) override;
    void OnMuteChanged(const engine::AudioSource& source) override;
    void OnVolumeChanged(const engine::AudioSource& source) override;
    void OnPlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
    void OnSoundEvent(const std::string& name, const engine::AudioClip* clip, float volume,
                      const engine::Transform* origin) override;

    [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }
    /// `Entry::Text` of every entry, in order.
    [[nodiscard]] std::vector<std::string> Texts() const;
    /// The entries of one kind, in order.
    [[nodiscard]] std::vector<Entry> Entries(Kind kind) const;
    void Clear() { _entries.clear(); }

private:
    void Record(Kind kind, const engine::AudioSource& source, const std::string& clip, float volume);

    std::vector<Entry> _entries;
};

} // namespace platform
