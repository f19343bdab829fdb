#pragma once

#include "engine/Vector3.h"
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

/// An audio backend that plays nothing and records every command, so tests and the automation
/// driver can see what played. It keeps the latest MAX_ENTRIES commands: a session of hours that
/// nobody reads keeps a bounded record, and a reader that takes what came since its last read
/// (`Take`) keeps it near empty.
class RecordingMixer final : public engine::AudioBackend {
public:
    /// Commands kept at most; the oldest go first. A minute of the busiest field fires fewer.
    static constexpr std::size_t MAX_ENTRIES = 4096;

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

    /// The commands kept, oldest first.
    [[nodiscard]] const std::deque<Entry>& entries() const { return _entries; }
    /// `Entry::Text` of every entry, in order.
    [[nodiscard]] std::vector<std::string> Texts() const;
    /// The entries of one kind, in order.
    [[nodiscard]] std::vector<Entry> Entries(Kind kind) const;
    void Clear() { _entries.clear(); }
    /// Hands over the commands kept and forgets them.
    [[nodiscard]] std::deque<Entry> Take();
    /// Commands that were let go unread to keep within MAX_ENTRIES, since the last `Take`.
    [[nodiscard]] std::size_t dropped() const { return _dropped; }

private:
    void Record(Kind kind, const engine::AudioSource& source, const std::string& clip, float volume);
    void Keep(Entry entry);

    std::deque<Entry> _entries;
    std::size_t _dropped = 0;
};

} // namespace platform
