#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A sound: interleaved PCM samples, either 32-bit floats in [-1, 1] or signed 16-bit integers.
///
/// A clip is built with its samples, or with a loader that makes them on demand
/// (`LoadAudioData`, which a source also calls when it first plays the clip). Samples that come
/// from outside are checked: a clip without a usable channel count or sample rate fails to load
/// (logged) and is never played; a trailing partial frame is dropped (logged).
class AudioClip {
public:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;

    /// What a clip is made of.
    struct Data {
        int channels = 1;
        /// Sample frames per second.
        int frequency = 44100;
        Samples samples;
    };
    /// Makes the samples; returns nothing when they cannot be had.
    using Loader = std::function<std::optional<Data>()>;

    enum class LoadState { Unloaded, Loaded, Failed };

    static constexpr int MAX_CHANNELS = 8;

    /// A clip whose samples are ready now (checked as above).
    AudioClip(std::string name, Data data);
    /// A clip whose samples `loader` makes at the first `LoadAudioData`.
    AudioClip(std::string name, Loader loader);

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] LoadState loadState() const { return _state; }
    /// Makes the samples ready if they are not; true when they are. The loader runs once per load:
    /// again only after `UnloadAudioData` freed what it made.
    bool LoadAudioData();
    /// Frees the samples of a loaded clip that has a loader, which makes them again at the next
    /// `LoadAudioData`; a clip built with its samples keeps them. Returns whether it freed them.
    bool UnloadAudioData();

    /// 0 until loaded.
    [[nodiscard]] int channels() const { return _data.channels; }
    [[nodiscard]] int frequency() const { return _data.frequency; }
    /// Sample frames (samples per channel); 0 until loaded.
    [[nodiscard]] int frameCount() const;
    /// Duration in seconds; 0 until loaded.
    [[nodiscard]] float length() const;
    /// The interleaved samples as they were given.
    [[nodiscard]] const Samples& samples() const { return _data.samples; }
    /// The interleaved samples as 16-bit integers (floats clamped to [-1, 1] and scaled).
    [[nodiscard]] std::vector<std::int16_t> ToInt16() const;

private:
    void Accept(Data data);

    std::string _name;
    Data _data{0, 0, {}};
    Loader _loader;
    LoadState _state = LoadState::Unloaded;
};

} // namespace engine
