/*
 * Turns audio backend callbacks into a bounded log of entries that can be read as data or as text.
 * Callbacks about a source go through Record, while sound events, which have no source, build
 * their entry themselves; both end in Keep, the one place that appends and enforces the limit.
 * Names are copied into the entry, so the log stays readable after a source is renamed or
 * destroyed.
 */
#include "platform/headless/RecordingMixer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

const char* Word(RecordingMixer::Kind kind)
{
    switch (kind) {
    case RecordingMixer::Kind::Play:
        return "play";
    case RecordingMixer::Kind::Stop:
        return "stop";
    case RecordingMixer::Kind::Pause:
        return "pause";
    case RecordingMixer::Kind::UnPause:
        return "unpause";
    case RecordingMixer::Kind::Mute:
        return "mute";
    case RecordingMixer::Kind::Unmute:
        return "unmute";
    case RecordingMixer::Kind::Volume:
        return "volume";
    case RecordingMixer::Kind::OneShot:
        return "oneshot";
    case RecordingMixer::Kind::Event:
        return "event";
    }
    return "?";
}

std::string ClipName(const engine::AudioSource& source) { return source.clip() ? source.clip()->name() : ""; }

} // namespace

std::string RecordingMixer::Entry::Text() const
{
    std::string text = std::string(Word(kind)) + " " + name;
    if (!clip.empty()) {
        text += " \"" + clip + "\"";
    }
    // Only these two kinds print their number, as in `volume Music "menu" 0.5`; an event's volume
    // is stored in the entry but left out of its text.
    if (kind == Kind::Volume || kind == Kind::OneShot) {
        char number[32];
        std::snprintf(number, sizeof number, " %g", static_cast<double>(volume));
        text += number;
    }
    if (kind == Kind::Event && !origin.empty()) {
        text += " from " + origin;
    }
    return text;
}

RecordingMixer& RecordingMixer::Install()
{
    // Ownership passes to the audio system, so the caller holds a plain reference and must not
    // delete the mixer.
    return engine::Engine::Current().System<engine::AudioSystem>().SetBackend(std::make_unique<RecordingMixer>());
}

void RecordingMixer::Record(Kind kind, const engine::AudioSource& source, const std::string& clip, float volume)
{
    Keep({kind, source.gameObject().name, clip, volume, "", {}});
}

void RecordingMixer::Keep(Entry entry)
{
    // Room is made before appending: with 4096 entries kept, the next command removes the oldest
    // and raises the dropped count by 1. Testing for equality is enough because entries are added
    // only here, one at a time.
    if (_entries.size() == MAX_ENTRIES) {
        _entries.pop_front();
        ++_dropped;
    }
    _entries.push_back(std::move(entry));
}

std::deque<RecordingMixer::Entry> RecordingMixer::Take()
{
    std::deque<Entry> taken;
    // Swapping with an empty deque hands the entries over without copying them and leaves the log
    // ready for new commands.
    taken.swap(_entries);
    _dropped = 0;
    return taken;
}

void RecordingMixer::OnPlay(const engine::AudioSource& source)
{
    Record(Kind::Play, source, ClipName(source), source.volume());
}

void RecordingMixer::OnStop(const engine::AudioSource& source)
{
    Record(Kind::Stop, source, ClipName(source), source.volume());
}

void RecordingMixer::OnPause(const engine::AudioSource& source)
{
    Record(Kind::Pause, source, ClipName(source), source.volume());
}

void RecordingMixer::OnUnPause(const engine::AudioSource& source)
{
    Record(Kind::UnPause, source, ClipName(source), source.volume());
}

void RecordingMixer::OnMuteChanged(const engine::AudioSource& source)
{
    // The kind comes from the source's present state, so this relies on being called after the
    // mute flag has changed.
    Record(source.mute() ? Kind::Mute : Kind::Unmute, source, ClipName(source), source.volume());
}

void RecordingMixer::OnVolumeChanged(const engine::AudioSource& source)
{
    Record(Kind::Volume, source, ClipName(source), source.volume());
}

void RecordingMixer::OnPlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale)
{
    // Takes the name of the clip passed in, which need not be the source's own, and the scale
    // instead of the source's volume.
    Record(Kind::OneShot, source, clip.name(), volumeScale);
}

void RecordingMixer::OnSoundEvent(const std::string& name, const engine::AudioClip* clip, float volume,
                                  const engine::Transform* origin)
{
    Entry entry{Kind::Event, name, clip ? clip->name() : "", volume, "", {}};
    // Without an origin the name stays empty and the position keeps its default, so test the name
    // before using the position.
    if (origin != nullptr) {
        entry.origin = origin->gameObject().name;
        entry.position = origin->position();
    }
    Keep(std::move(entry));
}

std::vector<std::string> RecordingMixer::Texts() const
{
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const Entry& e : _entries) {
        out.push_back(e.Text());
    }
    return out;
}

std::vector<RecordingMixer::Entry> RecordingMixer::Entries(Kind kind) const
{
    std::vector<Entry> out;
    for (const Entry& e : _entries) {
        if (e.kind == kind) {
            out.push_back(e);
        }
    }
    return out;
}

} // namespace platform
