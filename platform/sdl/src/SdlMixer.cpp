/*
 * Plays the engine's audio sources on SDL_mixer's channels. A play request takes a free channel,
 * fetches the clip converted to the device's format, works out the volume and passes all three to
 * Start(). _slots holds one entry per channel, naming the source that started its sound; an entry
 * stays behind when the sound ends by itself, so ChannelsOf() also asks SDL_mixer what is playing.
 * Converted clips are kept for reuse, and replaced ones wait in _retired until no channel plays
 * them.
 */
#include "platform/sdl/SdlMixer.h"

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64. Values outside are clamped first,
// because Mix_Volume() takes a negative volume as a mere query.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

// Returns null if there is no usable sound device, after undoing what had already started. The
// caller then goes on without sound.
std::unique_ptr<SdlMixer> SdlMixer::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("[Audio] no audio device (") + SDL_GetError() + "); the game is silent");
        return nullptr;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        engine::Debug::LogWarning(std::string("[Audio] the audio device did not open (") + Mix_GetError() +
                                  "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device was allowed to differ from the format asked for, so the real one is read back;
    // ChunkOf() converts to this one.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<SdlMixer>(new SdlMixer(frequency, format, channels));
}

SdlMixer::SdlMixer(int frequency, Uint16 format, int channels)
    : _frequency(frequency), _format(format), _channels(channels)
{
    // Slots match the channels SDL_mixer really allocated, since channel numbers are used as
    // indices into _slots.
    _slots.resize(static_cast<std::size_t>(Mix_AllocateChannels(FIRST_CHANNELS)));
}

SdlMixer::~SdlMixer()
{
    // All sound stops first, then the chunks are freed, and the device closes last, as
    // Mix_FreeChunk() needs SDL_mixer still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : _chunks) {
        Release(converted);
    }
    for (Converted& converted : _retired) {
        Release(converted);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Release(Converted& converted)
{
    // Freeing a chunk halts the channels that play it.
    Mix_FreeChunk(converted.chunk);
    // Mix_QuickLoad_RAW() does not take over the buffer, so it is freed separately, and only after
    // the chunk that points into it.
    SDL_free(converted.buffer);
    converted.chunk = nullptr;
    converted.buffer = nullptr;
}

// Frees the retired chunks that no channel plays any more. A paused channel counts as playing, so
// its chunk is kept. It runs when another chunk retires; what remains by then goes in the
// destructor.
void SdlMixer::ReleaseRetired()
{
    std::erase_if(_retired, [this](Converted& converted) {
        for (std::size_t ch = 0; ch < _slots.size(); ++ch) {
            if (Mix_Playing(static_cast<int>(ch)) != 0 && Mix_GetChunk(static_cast<int>(ch)) == converted.chunk) {
                return false;
            }
        }
        Release(converted);
        return true;
    });
}

// Returns the clip converted to the device's format, converting it on first use. Null means there
// is nothing to play: the clip is not loaded, is empty or could not be converted. Start() accepts
// that null.
Mix_Chunk* SdlMixer::ChunkOf(const engine::AudioClip& clip)
{
    if (clip.loadState() != engine::AudioClip::LoadState::Loaded || clip.frameCount() == 0) {
        return nullptr;
    }
    Converted& converted = _chunks[&clip];
    // A clip is known by its address; one that was destroyed may have left its entry there.
    if (converted.chunk != nullptr && converted.name == clip.name() && converted.frames == clip.frameCount() &&
        converted.channels == clip.channels() && converted.frequency == clip.frequency()) {
        return converted.chunk;
    }
    // Its sounds may still be playing: the chunk goes once they ended.
    if (converted.chunk != nullptr) {
        _retired.push_back(converted);
        ReleaseRetired();
    }
    // The new entry describes the clip but has no chunk yet, so if the conversion below fails, the
    // next call tries again.
    converted = {clip.name(), clip.frameCount(), clip.channels(), clip.frequency()};

    const std::vector<std::int16_t> samples = clip.ToInt16();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), _format,
                          static_cast<Uint8>(_channels), _frequency) < 0) {
        engine::Debug::LogError("[Audio] clip \"" + clip.name() + "\" cannot be converted (" + SDL_GetError() +
                                "); it stays silent");
        return nullptr;
    }
    cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place and may need more room on the way, so the buffer is len_mult times the
    // source: 1000 bytes with a factor of 4 take 4000.
    cvt.buf =
        static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
    if (cvt.buf == nullptr) {
        engine::Debug::LogError("[Audio] out of memory converting clip \"" + clip.name() + "\"");
        return nullptr;
    }
    std::memcpy(cvt.buf, samples.data(), static_cast<std::size_t>(cvt.len));
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        engine::Debug::LogError("[Audio] clip \"" + clip.name() + "\" cannot be converted (" + SDL_GetError() +
                                "); it stays silent");
        SDL_free(cvt.buf);
        return nullptr;
    }
    // len_cvt is filled in only by a conversion; when the formats already agree, the copied length
    // is the right one.
    const int length = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    converted.buffer = cvt.buf;
    converted.chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(length));
    return converted.chunk;
}

// Returns a channel that is not playing, or -1 if all are busy and no more can be made. Paused
// channels count as busy and so are not taken from their source.
int SdlMixer::FreeChannel()
{
    for (std::size_t ch = 0; ch < _slots.size(); ++ch) {
        if (Mix_Playing(static_cast<int>(ch)) == 0) {
            return static_cast<int>(ch);
        }
    }
    if (_slots.size() < static_cast<std::size_t>(MAX_CHANNELS)) {
        const std::size_t first = _slots.size();
        // Doubles the channels up to MAX_CHANNELS. If 8 are busy and the limit allows 16, the new
        // ones are 8 to 15 and the sound takes 8.
        _slots.resize(static_cast<std::size_t>(
            Mix_AllocateChannels(std::min(MAX_CHANNELS, static_cast<int>(_slots.size()) * 2))));
        if (_slots.size() > first) {
            return static_cast<int>(first);
        }
    }
    // Warned about once per mixer, or a busy scene would fill the log.
    if (!_fullLogged) {
        engine::Debug::LogWarning("[Audio] all " + std::to_string(_slots.size()) +
                                  " mixer channels are busy; a sound was dropped");
        _fullLogged = true;
    }
    return -1;
}

int SdlMixer::Start(int channel, Mix_Chunk* chunk, bool loop, int volume, Slot slot)
{
    if (channel < 0 || chunk == nullptr) {
        return -1;
    }
    // A channel keeps the volume of its last sound, so the new one is set before playing begins.
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Debug::LogWarning(std::string("[Audio] a sound did not start: ") + Mix_GetError());
        return -1;
    }
    // Written only once the sound has started, so a failed start does not put the source's name on
    // a silent channel.
    _slots[static_cast<std::size_t>(channel)] = slot;
    return channel;
}

int SdlMixer::VolumeOf(const Slot& slot) const
{
    // Sound events have no source, so their own volume is all that counts.
    if (slot.owner == nullptr) {
        return MixerVolume(slot.volumeScale);
    }
    // The source's volume scales the sound's own: 0.5 times a one-shot's 0.5 is 0.25, or 32 of
    // 128. The clamp comes after the product.
    return slot.owner->mute() ? 0 : MixerVolume(slot.owner->volume() * slot.volumeScale);
}

void SdlMixer::OnPlay(const engine::AudioSource& source)
{
    // The source's clip replaces what its clip played; its one-shots go on.
    for (std::size_t ch = 0; ch < _slots.size(); ++ch) {
        if (_slots[ch].owner == &source && _slots[ch].main) {
            // Halting comes before the search for a free channel, so the new clip can reuse the
            // channel just given up.
            Mix_HaltChannel(static_cast<int>(ch));
            _slots[ch] = {};
        }
    }
    if (!source.clip()) {
        return;
    }
    const Slot slot{&source, true, 1};
    Start(FreeChannel(), ChunkOf(*source.clip()), source.loop(), VolumeOf(slot), slot);
}

void SdlMixer::OnStop(const engine::AudioSource& source)
{
    for (std::size_t ch = 0; ch < _slots.size(); ++ch) {
        // One-shots are stopped along with the main clip, unlike in OnPlay().
        if (_slots[ch].owner == &source) {
            Mix_HaltChannel(static_cast<int>(ch));
            _slots[ch] = {};
        }
    }
}

void SdlMixer::OnPause(const engine::AudioSource& source)
{
    for (const int ch : ChannelsOf(source)) {
        Mix_Pause(ch);
    }
}

void SdlMixer::OnUnPause(const engine::AudioSource& source)
{
    for (const int ch : ChannelsOf(source)) {
        Mix_Resume(ch);
    }
}

void SdlMixer::OnMuteChanged(const engine::AudioSource& source)
{
    for (const int ch : ChannelsOf(source)) {
        // The volume is worked out from the source's present state, so the same code serves
        // muting, unmuting and volume changes. Each channel keeps its own volumeScale.
        Mix_Volume(ch, VolumeOf(_slots[static_cast<std::size_t>(ch)]));
    }
}

void SdlMixer::OnVolumeChanged(const engine::AudioSource& source) { OnMuteChanged(source); }

void SdlMixer::OnPlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale)
{
    const Slot slot{&source, false, volumeScale};
    const int channel = Start(FreeChannel(), ChunkOf(clip), false, VolumeOf(slot), slot);
    // A one-shot over a paused source waits with it.
    if (channel >= 0 && source.isPaused()) {
        Mix_Pause(channel);
    }
}

void SdlMixer::OnSoundEvent(const std::string& /*name*/, const engine::AudioClip* clip, float volume,
                            const engine::Transform* /*origin*/)
{
    if (clip == nullptr) {
        return;
    }
    const Slot slot{nullptr, false, volume};
    Start(FreeChannel(), ChunkOf(*clip), false, VolumeOf(slot), slot);
}

// Lists the channels still sounding for a source, its main clip before its one-shots. Paused
// channels are included, which is how OnUnPause() finds them again.
std::vector<int> SdlMixer::ChannelsOf(const engine::AudioSource& source) const
{
    std::vector<int> channels;
    for (const bool main : {true, false}) {
        for (std::size_t ch = 0; ch < _slots.size(); ++ch) {
            const Slot& slot = _slots[ch];
            if (slot.owner == &source && slot.main == main && Mix_Playing(static_cast<int>(ch)) != 0) {
                channels.push_back(static_cast<int>(ch));
            }
        }
    }
    return channels;
}

} // namespace platform
