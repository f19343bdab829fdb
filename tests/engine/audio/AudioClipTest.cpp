/*
 * Pins down how a clip turns raw samples into a length, a load state and 16-bit output. Data
 * handed over directly is judged at construction, while a loader function waits for the first
 * LoadAudioData call. Either route can end in Failed, with the clip's name in the log.
 */
#include "engine/audio/AudioClip.h"
#include "engine/Debug.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AudioClip, LengthFollowsFramesAndRateInEitherFormat)
{
    // 300 samples over 2 channels make 150 frames, which last 1.5 s at 100 frames a second.
    const AudioClip stereo("stereo", AudioClip::Data{2, 100, std::vector<float>(300, 0.0f)});
    EXPECT_EQ(stereo.loadState(), AudioClip::LoadState::Loaded);
    EXPECT_EQ(stereo.frameCount(), 150);
    EXPECT_FLOAT_EQ(stereo.length(), 1.5f);

    const AudioClip mono("mono", AudioClip::Data{1, 22050, std::vector<std::int16_t>(11025, 0)});
    EXPECT_EQ(mono.channels(), 1);
    EXPECT_FLOAT_EQ(mono.length(), 0.5f);
}

TEST(AudioClip, LoaderRunsOnceAtTheFirstLoad)
{
    int calls = 0;
    AudioClip clip("music", [&calls]() -> std::optional<AudioClip::Data> {
        ++calls;
        return AudioClip::Data{1, 10, std::vector<float>(20, 0.5f)};
    });
    // Asking for the length must not trigger the load, so it reads 0 until then.
    EXPECT_EQ(clip.loadState(), AudioClip::LoadState::Unloaded);
    EXPECT_EQ(clip.length(), 0);
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(clip.LoadAudioData());
    // The second call succeeds from the first one's result, without running the loader again.
    EXPECT_TRUE(clip.LoadAudioData());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(clip.length(), 2);
}

TEST(AudioClip, UnusableDataIsLoggedAndLeavesASilentClip)
{
    struct Case {
        const char* what;
        int channels;
        int frequency;
    };
    const Case cases[] = {{"no channel", 0, 44100}, {"too many channels", 9, 44100}, {"no rate", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        AudioClip clip("bad", AudioClip::Data{c.channels, c.frequency, std::vector<float>(8, 0.0f)});
        EXPECT_EQ(clip.loadState(), AudioClip::LoadState::Failed);
        EXPECT_FALSE(clip.LoadAudioData());
        EXPECT_EQ(clip.frameCount(), 0);
        EXPECT_EQ(clip.length(), 0);
        EXPECT_TRUE(log.Contains("\"bad\""));
    }

    LogCapture log;
    AudioClip missing("missing", []() -> std::optional<AudioClip::Data> { return std::nullopt; });
    EXPECT_FALSE(missing.LoadAudioData());
    EXPECT_EQ(missing.loadState(), AudioClip::LoadState::Failed);
    EXPECT_TRUE(log.Contains("\"missing\""));
}

TEST(AudioClip, PartialTrailingFrameIsDropped)
{
    LogCapture log;
    // 7 samples over 2 channels hold 3 whole frames; the seventh is cut from the stored samples
    // and the clip stays usable.
    const AudioClip clip("odd", AudioClip::Data{2, 100, std::vector<std::int16_t>(7, 1)});
    EXPECT_EQ(clip.loadState(), AudioClip::LoadState::Loaded);
    EXPECT_EQ(clip.frameCount(), 3);
    EXPECT_EQ(std::get<std::vector<std::int16_t>>(clip.samples()).size(), 6u);
    EXPECT_TRUE(log.Contains("partial frame"));
}

TEST(AudioClip, ConvertsToSixteenBitsClampingFloats)
{
    // Floats are clamped to -1..1, then scaled by 32767: 0.5 gives 16383.5, rounded to 16384, and
    // -3 gives -32767. Only 16-bit input, which passes unchanged, can yield -32768.
    const AudioClip floats("f", AudioClip::Data{1, 100, std::vector<float>{0, 0.5f, -1, 1, 2, -3}});
    EXPECT_EQ(floats.ToInt16(), (std::vector<std::int16_t>{0, 16384, -32767, 32767, 32767, -32767}));
    const AudioClip ints("i", AudioClip::Data{1, 100, std::vector<std::int16_t>{-32768, 5, 32767}});
    EXPECT_EQ(ints.ToInt16(), (std::vector<std::int16_t>{-32768, 5, 32767}));
}

} // namespace
