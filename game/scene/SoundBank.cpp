#include "scene/SoundBank.h"

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/audio/SoundEvents.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Brevane {
namespace {

constexpr float PI = 3.14159265f;
using Wave = std::vector<float>;

float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Truncates toward zero. One float is one frame, so half a second is 22050 entries, whether used
// as a length or as an offset.
std::size_t Frames(float seconds) { return static_cast<std::size_t>(seconds * SoundBank::RATE); }

// A soft tone: sine plus a little second harmonic, with an attack and an exponential decay.
void AddTone(Wave& w, float start, float seconds, float hz, float gain, float attack, float decay)
{
    const std::size_t first = Frames(start);
    const std::size_t count = Frames(seconds);
    // Samples are added to what is already there, so overlapping notes mix. The second test cuts a
    // note that would run past the buffer.
    for (std::size_t i = 0; i < count && first + i < w.size(); ++i) {
        const float t = static_cast<float>(i) / SoundBank::RATE;
        // The ramp from zero over `attack` seconds avoids a click; `decay` is the time to fall to
        // about 37%. With attack 0.01 and decay 0.15, t = 0.005 gives 0.5 × 0.97, about 0.48.
        const float env = std::min(1.0f, t / attack) * std::exp(-t / decay);
        const float phase = 2 * PI * hz * t;
        w[first + i] += gain * env * (std::sin(phase) + 0.18f * std::sin(2 * phase));
    }
}

// A deterministic noise source so that every run synthesises the same samples.
class Noise {
public:
    float Next()
    {
        // Unsigned overflow wraps, which is the modulo step this generator relies on.
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits, which a float holds exactly, are scaled to the range from -1 up to but
        // not including 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }

private:
    std::uint32_t _state = 0x2545f491u;
};

Wave Shoot()
{
    Wave w(Frames(0.11f));
    Noise noise;
    float phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) / SoundBank::RATE;
        const float hz = 760 - 3400 * t;
        // The pitch falls from 760 Hz to about 386 Hz at 0.11 s, so the phase is summed step by
        // step; multiplying the changing hz by t would sweep twice as fast.
        phase += 2 * PI * hz / SoundBank::RATE;
        const float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.035f);
        w[i] = 0.32f * env * std::sin(phase) + 0.04f * env * noise.Next();
    }
    return w;
}

Wave BlockBreak()
{
    Wave w(Frames(0.2f));
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) / SoundBank::RATE;
        // A one-pole low-pass: `low` moves a quarter of the way to each new noise value, which
        // dulls the hiss. From 0, a noise value of 0.8 gives 0.2.
        low += 0.25f * (noise.Next() - low);
        const float env = std::exp(-t / 0.045f);
        // The 170 Hz thump decays more slowly than the noise, so it outlasts the crack.
        w[i] = 0.5f * env * low + 0.25f * std::exp(-t / 0.06f) * std::sin(2 * PI * 170 * t);
    }
    return w;
}

// A block's hit: a short wooden knock, `pitch` times the base frequency, so that hits in a row
// vary a little.
Wave BlockHit(float pitch)
{
    Wave w(Frames(0.08f));
    Noise noise;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const float t = static_cast<float>(i) / SoundBank::RATE;
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.018f);
        const float phase = 2 * PI * 540 * pitch * t;
        w[i] = env * (0.34f * std::sin(phase) + 0.1f * std::sin(2.7f * phase)) +
               0.06f * std::exp(-t / 0.004f) * noise.Next();
    }
    return w;
}

Wave DiamondBreak()
{
    Wave w(Frames(0.7f));
    AddTone(w, 0, 0.7f, NoteHz(19), 0.22f, 0.003f, 0.22f);    // E6
    AddTone(w, 0.05f, 0.6f, NoteHz(26), 0.16f, 0.003f, 0.2f); // B6
    return w;
}

Wave Win()
{
    Wave w(Frames(1.3f));
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const float start = 0.12f * static_cast<float>(i);
        // The last note starts at 0.36 s and rings for 0.9 s, ending at 1.26 s, just inside the
        // buffer. A longer note needs a longer buffer, or AddTone cuts it.
        AddTone(w, start, i == 3 ? 0.9f : 0.4f, NoteHz(notes[i]), 0.2f, 0.01f, i == 3 ? 0.35f : 0.15f);
    }
    AddTone(w, 0.36f, 0.9f, NoteHz(-9), 0.12f, 0.02f, 0.4f); // C4 underneath
    return w;
}

// A purchase: two quick bright notes, like coins landing in a till.
Wave Purchase()
{
    Wave w(Frames(0.35f));
    AddTone(w, 0, 0.12f, NoteHz(14), 0.2f, 0.002f, 0.05f);     // B5
    AddTone(w, 0.07f, 0.28f, NoteHz(19), 0.22f, 0.002f, 0.1f); // E6
    return w;
}

// A reward: a rising major triad with a shimmer an octave up on its last note.
Wave Reward()
{
    Wave w(Frames(0.9f));
    const int notes[] = {10, 14, 17}; // G5 B5 D6
    for (int i = 0; i < 3; ++i) {
        AddTone(w, 0.08f * static_cast<float>(i), 0.5f, NoteHz(notes[i]), 0.16f, 0.004f, 0.14f);
    }
    // Starts together with the third note, at 2 × 0.08 = 0.16 s.
    AddTone(w, 0.16f, 0.7f, NoteHz(29), 0.06f, 0.01f, 0.25f); // D7
    return w;
}

// Four chords of two seconds each, a soft pad with a slow arpeggio on top; loops seamlessly
// since every note has died away before the loop's end.
Wave MenuLoop()
{
    const float bar = 2.0f;
    Wave w(Frames(bar * 4));
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}}; // Am F C G
    for (int c = 0; c < 4; ++c) {
        const float start = bar * static_cast<float>(c);
        for (int n : chords[c]) {
            // Pad notes last 1.9 s of a 2 s bar, so chords never overlap. At most three pad tones
            // and one arpeggio tone sound at once, peaking below 1.18 × (3 × 0.07 + 0.05), about
            // 0.31.
            AddTone(w, start, bar * 0.95f, NoteHz(n), 0.07f, 0.35f, 0.9f);
        }
        for (int k = 0; k < 4; ++k) {
            // `k % 3` brings the fourth note back to the chord's first, and 12 lifts it an octave:
            // the first chord plays 0, 3, 7, 0.
            AddTone(w, start + 0.5f * static_cast<float>(k), 0.45f, NoteHz(chords[c][k % 3] + 12), 0.05f, 0.01f, 0.18f);
        }
    }
    return w;
}

// Two bars of 120 beats per minute: a pulsing bass on eighths and a bright arpeggio on
// sixteenths, over the same four chords.
Wave GameLoop()
{
    const float beat = 0.5f;
    Wave w(Frames(beat * 16));
    const int roots[4] = {-24, -28, -21, -26};
    // Semitones above the root, one row per chord: the first has a minor third (3), the others a
    // major third (4).
    const int arp[4][4] = {{0, 3, 7, 12}, {0, 4, 7, 12}, {0, 4, 7, 12}, {0, 4, 7, 12}};
    for (int c = 0; c < 4; ++c) {
        const float start = beat * 4 * static_cast<float>(c);
        for (int e = 0; e < 8; ++e) {
            AddTone(w, start + beat * 0.5f * static_cast<float>(e), 0.22f, NoteHz(roots[c]), 0.16f, 0.005f, 0.09f);
        }
        for (int s = 0; s < 16; ++s) {
            // Two octaves above the bass: over the first root's 110 Hz the arpeggio climbs from
            // 440 Hz to 880 Hz.
            AddTone(w, start + beat * 0.25f * static_cast<float>(s), 0.12f, NoteHz(roots[c] + 24 + arp[c][s % 4]),
                    0.045f, 0.003f, 0.05f);
        }
    }
    return w;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::function<Wave()> make)
{
    // The clip receives the generator rather than samples; `make()` runs when the clip calls this
    // function for its data.
    return std::make_shared<engine::AudioClip>(name,
                                               [make = std::move(make)]() -> std::optional<engine::AudioClip::Data> {
                                                   return engine::AudioClip::Data{1, SoundBank::RATE, make()};
                                               });
}

std::shared_ptr<engine::AudioClip> Find(const std::string& path, const std::string& name, std::function<Wave()> make)
{
    // Looking first keeps one clip per path, so repeated requests share it.
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) {
        return clip;
    }
    auto clip = Clip(name, std::move(make));
    engine::Resources::Register(path, clip);
    return clip;
}

} // namespace

std::vector<std::shared_ptr<engine::AudioClip>> SoundBank::HitVariants()
{
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Within a semitone either way, in an order that never climbs a scale.
    for (const float pitch : {1.0f, 1.05f, 0.96f, 1.02f, 0.94f}) {
        const std::string name = "BlockHit" + std::to_string(clips.size());
        clips.push_back(Find("Sounds/Effects/" + name, name, [pitch] { return BlockHit(pitch); }));
    }
    return clips;
}

std::shared_ptr<engine::AudioClip> SoundBank::Effect(const std::string& name)
{
    const std::string path = "Sounds/Effects/" + name;
    if (name == "BlockHit") {
        return HitVariants().front();
    }
    if (name == "Shoot") {
        return Find(path, name, Shoot);
    }
    if (name == "BlockBreak") {
        return Find(path, name, BlockBreak);
    }
    if (name == "DiamondBreak") {
        return Find(path, name, DiamondBreak);
    }
    if (name == "Win") {
        return Find(path, name, Win);
    }
    if (name == "Purchase") {
        return Find(path, name, Purchase);
    }
    if (name == "Reward") {
        return Find(path, name, Reward);
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundBank::Music(const std::string& name)
{
    const std::string path = "Sounds/Musics/" + name;
    if (name == "Menu") {
        return Find(path, name, MenuLoop);
    }
    if (name == "Game") {
        return Find(path, name, GameLoop);
    }
    return nullptr;
}

void SoundBank::RegisterAll()
{
    const struct {
        const char* name;
        float volume;
    } events[] = {{"Shoot", 0.5f}, {"BlockBreak", 0.6f}, {"DiamondBreak", 0.7f},
                  {"Win", 0.8f},   {"Purchase", 0.6f},   {"Reward", 0.7f}};
    for (const auto& e : events) {
        engine::SoundEvents::Register({e.name, {Effect(e.name)}, e.volume});
    }
    engine::SoundEvents::Register({"BlockHit", HitVariants(), 0.35f});
    (void)Music("Menu");
    (void)Music("Game");
}

} // namespace Brevane
