/*
 * Holds a clip's samples, either given at construction or fetched by a loader in `LoadAudioData`.
 * Both routes go through `Accept`, which checks the format and sets the state to `Loaded` or
 * `Failed`. Frame count, length and 16-bit conversion read whatever data is held and do not start
 * a load.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, Data data) : _name(std::move(name)) { Accept(std::move(data)); }

AudioClip::AudioClip(std::string name, Loader loader) : _name(std::move(name)), _loader(std::move(loader)) {}

bool AudioClip::LoadAudioData()
{
    // Only an unloaded clip runs the loader, so a failed one is not tried again and logs no second
    // error.
    if (_state == LoadState::Unloaded) {
        // A copy runs, so the clip keeps its loader for a load after `UnloadAudioData`.
        const Loader loader = _loader;
        std::optional<Data> data = loader ? loader() : std::nullopt;
        if (data) {
            Accept(std::move(*data));
        } else {
            Debug::LogError("[Audio] clip \"" + _name + "\" has no audio data; it stays silent");
            _state = LoadState::Failed;
        }
    }
    return _state == LoadState::Loaded;
}

bool AudioClip::UnloadAudioData()
{
    // Data given without a loader could not be fetched again, so it is kept.
    if (_state != LoadState::Loaded || !_loader) {
        return false;
    }
    // Zero channels and frequency make `frameCount` and `length` give 0 until the next load.
    _data = Data{0, 0, {}};
    _state = LoadState::Unloaded;
    return true;
}

void AudioClip::Accept(Data data)
{
    if (data.channels < 1 || data.channels > MAX_CHANNELS || data.frequency <= 0) {
        Debug::LogError("[Audio] clip \"" + _name + "\" has " + std::to_string(data.channels) + " channels at " +
                        std::to_string(data.frequency) + " Hz; it stays silent");
        _state = LoadState::Failed;
        return;
    }
    const auto channels = static_cast<std::size_t>(data.channels);
    std::visit(
        [&](auto& samples) {
            // Five samples in two channels leave one over, which is cut so that only whole frames
            // remain.
            const std::size_t partial = samples.size() % channels;
            if (partial != 0) {
                Debug::LogWarning("[Audio] clip \"" + _name + "\" ends in a partial frame; dropped " +
                                  std::to_string(partial) + " samples");
                samples.resize(samples.size() - partial);
            }
        },
        data.samples);
    _data = std::move(data);
    _state = LoadState::Loaded;
}

int AudioClip::frameCount() const
{
    if (_data.channels <= 0) {
        return 0;
    }
    const std::size_t count = std::visit([](const auto& samples) { return samples.size(); }, _data.samples);
    // A frame has one sample per channel: 88200 stereo samples are 44100 frames, one second at
    // 44100 Hz.
    return static_cast<int>(count / static_cast<std::size_t>(_data.channels));
}

float AudioClip::length() const
{
    return _data.frequency > 0 ? static_cast<float>(static_cast<double>(frameCount()) / _data.frequency) : 0.0f;
}

std::vector<std::int16_t> AudioClip::ToInt16() const
{
    if (const auto* ints = std::get_if<std::vector<std::int16_t>>(&_data.samples)) {
        return *ints;
    }
    const auto& floats = std::get<std::vector<float>>(_data.samples);
    std::vector<std::int16_t> out;
    out.reserve(floats.size());
    for (const float v : floats) {
        // Clamped first so that louder samples cannot overflow: 1.0 gives 32767, -1.0 gives -32767
        // and 0.5 rounds to 16384.
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

} // namespace engine
