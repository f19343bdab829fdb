#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

/// The engine's audio through SDL2_mixer.
///
/// Each clip is converted once, from its 16-bit samples to the opened device's rate, format and
/// channel count, into a mixer chunk. Every playing source has a mixer channel of its own (a
/// looping source loops its channel, so both music sources can play at once with one of them
/// muted); one-shots and sound events take free channels, one-shots following their source's
/// volume, mute, pause and stop. A muted channel plays on at volume 0. Channels are added when all
/// are busy, up to `MAX_CHANNELS`; past that a sound is dropped (logged once).
class SdlMixer final : public engine::AudioBackend {
public:
    static constexpr int FIRST_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 256;

    /// Opens the audio device; null, with one log line, when there is none (then nothing is
    /// heard and the engine's sources keep their state without a backend).
    static std::unique_ptr<SdlMixer> Open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void OnPlay(const engine::AudioSource& source) override;
    void OnStop(const engine::AudioSource& source) override;
    void OnPause(const engine::AudioSource& source) override;
    void OnUnPause(const engine::AudioSource& source) override;
    void OnMuteChanged(const engine::AudioSource& source) override;
    void OnVolumeChanged(const engine::AudioSource& source) override;
    void OnPlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
    void OnSoundEvent(const std::string& name, const engine::AudioClip* clip, float volume,
                      const engine::Transform* origin) override;

    /// The device's sample rate, channel count and sample format.
    [[nodiscard]] int frequency() const { return _frequency; }
    [[nodiscard]] int channelCount() const { return _channels; }
    [[nodiscard]] Uint16 format() const { return _format; }
    /// The mixer channels playing for `source`: its clip first (when playing), then its one-shots.
    [[nodiscard]] std::vector<int> ChannelsOf(const engine::AudioSource& source) const;

private:
    /// Who a mixer channel plays for.
    struct Slot {
        const engine::AudioSource* owner = nullptr;
        /// The source's own clip, not a one-shot over it.
        bool main = false;
        float volumeScale = 1;
    };
    /// A clip converted to the device format.
    struct Converted {
        std::string name;
        int frames = 0;
        int channels = 0;
        int frequency = 0;
        Uint8* buffer = nullptr;
        Mix_Chunk* chunk = nullptr;
    };

    SdlMixer(int frequency, Uint16 format, int channels);
    /// The clip's chunk, converted on first use; null when it cannot be played.
    Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
    /// A channel that plays nothing, the channel count grown when needed; -1 when none is left.
    int FreeChannel();
    int Start(int channel, Mix_Chunk* chunk, bool loop, int volume, Slot slot);
    [[nodiscard]] int VolumeOf(const Slot& slot) const;
    static void Release(Converted& converted);
    /// Frees the retired chunks that no channel plays any more.
    void ReleaseRetired();

    int _frequency;
    Uint16 _format;
    int _channels;
    std::vector<Slot> _slots;
    std::unordered_map<const engine::AudioClip*, Converted> _chunks;
    /// Chunks of clips that were destroyed, kept until their last sound ends.
    std::vector<Converted> _retired;
    bool _fullLogged = false;
};

} // namespace platform
