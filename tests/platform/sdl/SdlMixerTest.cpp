/*
 * Drives AudioSource and SoundEvents through a real SdlMixer on a device that needs no hardware,
 * then reads the result back from SDL_mixer itself. The fixture opens the mixer, gives it to the
 * engine's AudioSystem and keeps a plain pointer to it. Tests start sounds on the engine side, ask
 * ChannelsOf which channels a source holds, and check those numbers with Mix_Volume, Mix_Playing
 * and Mix_Paused. Sounds of five or ten seconds are still running when they are checked.
 */
#include "platform/sdl/SdlMixer.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using platform::SdlMixer;

namespace {

// `seconds` of a quiet tone at `frequency` Hz with `channels` channels.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int frequency = 22050, int channels = 1)
{
    // `frequency` is the sample rate, so 2 seconds at 22050 make 44100 frames, and two channels
    // make 88200 samples of them.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(frequency));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The sine moves on 0.05 radians per sample whatever the rate or channel count. The tests
        // look at lengths and channel states, not at pitch.
        samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    }
    return std::make_shared<AudioClip>(name, AudioClip::Data{channels, frequency, std::move(samples)});
}

// The mixer on SDL's dummy audio device, installed in an engine.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before Open, because SDL reads the variable when it starts audio. The 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::unique_ptr<SdlMixer> opened = SdlMixer::Open();
        ASSERT_NE(opened, nullptr);
        // Ownership moves to the audio system, so this pointer is good only while the engine keeps
        // that backend.
        mixer = &engine.System<AudioSystem>().SetBackend(std::move(opened));
    }

    // Nothing sounds until a test calls Play, since playOnAwake is off. Each call makes a new root
    // object, even for a name already used.
    AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop = false)
    {
        return engine.scene().CreateRoot(name)->AddComponent<AudioSource>(
            AudioSource::Def{.clip = std::move(clip), .volume = 1, .loop = loop, .mute = false, .playOnAwake = false});
    }

    Engine engine;
    SdlMixer* mixer = nullptr;
};

TEST_F(SdlMixerTest, BothMusicSourcesPlayOnChannelsOfTheirOwnOneMutedAtVolumeZero)
{
    AudioSource* menu = Source("MusicMenu", Tone("menu", 10), true);
    AudioSource* game = Source("MusicGame", Tone("game", 10), true);
    menu->SetVolume(0.5f);
    game->SetMute(true);
    menu->Play();
    game->Play();

    const std::vector<int> menuChannels = mixer->ChannelsOf(*menu);
    const std::vector<int> gameChannels = mixer->ChannelsOf(*game);
    ASSERT_EQ(menuChannels.size(), 1u);
    ASSERT_EQ(gameChannels.size(), 1u);
    EXPECT_NE(menuChannels[0], gameChannels[0]);
    // A volume of -1 asks without changing anything. SDL_mixer counts from 0 to 128, so 0.5 reads
    // as 64.
    EXPECT_EQ(Mix_Volume(menuChannels[0], -1), 64);
    EXPECT_EQ(Mix_Volume(gameChannels[0], -1), 0);
    // A muted source keeps its channel running in silence, which lets the unmute below take effect
    // without a new start.
    EXPECT_TRUE(Mix_Playing(gameChannels[0]));

    // Switching music is a change of mute, not of what plays.
    menu->SetMute(true);
    game->SetMute(false);
    EXPECT_EQ(Mix_Volume(menuChannels[0], -1), 0);
    EXPECT_EQ(Mix_Volume(gameChannels[0], -1), MIX_MAX_VOLUME);
    EXPECT_EQ(mixer->ChannelsOf(*game), gameChannels);

    // Playing again restarts on one channel rather than adding one.
    game->Play();
    EXPECT_EQ(mixer->ChannelsOf(*game).size(), 1u);
}

TEST_F(SdlMixerTest, OneShotsFollowTheirSourceThroughVolumePauseAndStop)
{
    AudioSource* source = Source("SoundManager", Tone("loop", 10), true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Tone("shoot", 5), 0.5f);
    const std::vector<int> channels = mixer->ChannelsOf(*source);
    ASSERT_EQ(channels.size(), 2u);
    // The second entry is the one-shot, started after the loop. Its own 0.5 multiplies the
    // source's 0.5: 128 * 0.25 = 32.
    EXPECT_EQ(Mix_Volume(channels[1], -1), 32);

    source->SetVolume(1);
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME);
    // The one-shot keeps its own factor when the source changes: 128 * 1 * 0.5 = 64.
    EXPECT_EQ(Mix_Volume(channels[1], -1), 64);

    source->Pause();
    EXPECT_TRUE(Mix_Paused(channels[0]));
    EXPECT_TRUE(Mix_Paused(channels[1]));
    // A one-shot started while its source is paused waits with it.
    source->PlayOneShot(Tone("late", 5));
    // Fatal on purpose, as the next line indexes the third entry.
    ASSERT_EQ(mixer->ChannelsOf(*source).size(), 3u);
    EXPECT_TRUE(Mix_Paused(mixer->ChannelsOf(*source)[2]));
    source->UnPause();
    for (const int ch : mixer->ChannelsOf(*source)) {
        EXPECT_FALSE(Mix_Paused(ch)) << ch;
    }

    source->Stop();
    EXPECT_TRUE(mixer->ChannelsOf(*source).empty());
    // Uses the numbers taken before Stop, since the source no longer lists any channels.
    for (const int ch : channels) {
        EXPECT_FALSE(Mix_Playing(ch)) << ch;
    }
}

TEST_F(SdlMixerTest, ClipsAreConvertedToTheDeviceFormat)
{
    struct Case {
        int frequency;
        int channels;
    };
    for (const Case& c : std::vector<Case>{{22050, 1}, {44100, 2}, {48000, 1}, {11025, 6}}) {
        AudioSource* source = Source("Source", Tone("tone", 2, c.frequency, c.channels));
        source->Play();
        const std::vector<int> channels = mixer->ChannelsOf(*source);
        ASSERT_EQ(channels.size(), 1u) << c.frequency << " Hz, " << c.channels << " channels";
        const Mix_Chunk* chunk = Mix_GetChunk(channels[0]);
        ASSERT_NE(chunk, nullptr);
        // Two seconds at the device's rate, channel count and sample size.
        const double expected =
            2.0 * mixer->frequency() * mixer->channelCount() * (SDL_AUDIO_BITSIZE(mixer->format()) / 8);
        // For a 44100 Hz stereo device with 16-bit samples this is 2 * 44100 * 2 * 2 = 352800
        // bytes, whatever the clip's own format. One percent leaves room for rounding in the
        // resampler.
        EXPECT_NEAR(chunk->alen, expected, expected * 0.01) << c.frequency << " Hz, " << c.channels << " channels";
        source->Stop();
    }
}

TEST_F(SdlMixerTest, ChannelsAreAddedWhenAllAreBusy)
{
    AudioSource* source = Source("Crowd", Tone("base", 10), true);
    source->Play();
    const std::shared_ptr<AudioClip> crack = Tone("crack", 10);
    const int wanted = SdlMixer::FIRST_CHANNELS + 8;
    // Starts at 1 because the looping base clip already holds one channel, so the total comes to
    // `wanted`, eight more than FIRST_CHANNELS.
    for (int i = 1; i < wanted; ++i) {
        source->PlayOneShot(crack);
    }
    const std::vector<int> channels = mixer->ChannelsOf(*source);
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(wanted));
    // A set drops duplicates, so equal sizes mean that no two sounds share a channel.
    EXPECT_EQ(std::set<int>(channels.begin(), channels.end()).size(), channels.size());
}

TEST_F(SdlMixerTest, SoundEventsPlayOnFreeChannelsAtTheirVolumeAndSilentOnesPlayNothing)
{
    SoundEvents::Register({"Win", {Tone("win", 5)}, 0.25f});
    SoundEvents::Register({"Nothing", {}, 1});
    // Mix_Playing(-1) counts the busy channels of the whole mixer. The checks below compare
    // against this count.
    const int busyBefore = Mix_Playing(-1);
    // An event registered without clips still answers true, although it takes no channel.
    EXPECT_TRUE(SoundEvents::Fire("Nothing", nullptr, false));
    EXPECT_EQ(Mix_Playing(-1), busyBefore);
    EXPECT_TRUE(SoundEvents::Fire("Win", nullptr, false));
    EXPECT_EQ(Mix_Playing(-1), busyBefore + 1);
    int found = 0;
    // No AudioSource is at hand to ask for its channels, so the sound is found by its volume: 0.25
    // * 128 = 32. Mix_AllocateChannels(-1) returns the channel count without changing it.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (Mix_Playing(ch) && Mix_Volume(ch, -1) == 32) {
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(SdlMixerTest, ADestroyedSourceLeavesNothingPlaying)
{
    AudioSource* source = Source("Doomed", Tone("hum", 10), true);
    source->Play();
    source->PlayOneShot(Tone("blip", 10));
    const std::vector<int> channels = mixer->ChannelsOf(*source);
    ASSERT_EQ(channels.size(), 2u);
    // The channel numbers were copied above because `source` must not be used once its object is
    // gone. The check waits until a frame has run.
    engine::Destroy(&source->gameObject());
    engine.Frame(1.0f / 60);
    for (const int ch : channels) {
        EXPECT_FALSE(Mix_Playing(ch)) << ch;
    }
}

} // namespace
