/*
 * Drives a source through play, pause, stop, mute, looping and clip changes, and checks the state
 * and position it reports. The fixture gives the tests an engine, an object and a source holding a
 * one-second clip; they call the source, then advance time with frames of a quarter second. The
 * last test builds its source from a template instead, to cover a source that starts by itself on
 * activation.
 */
#include "engine/audio/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A quarter is exact in binary, so four frames fill the one-second clip without rounding drift.
constexpr float FRAME = 0.25f;

// One second of silence.
std::shared_ptr<AudioClip> Second(const std::string& name = "menu")
{
    return std::make_shared<AudioClip>(name, AudioClip::Data{1, 100, std::vector<float>(100, 0.0f)});
}

// No backend is installed: nothing is heard, and the state must still be right.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object = engine.scene().CreateRoot("MusicMenu");
        source = object->AddComponent<AudioSource>(AudioSource::Def{.clip = Second()});
    }

    Engine engine;
    // Both pointers refer into the engine's scene, which owns the object, so they hold only while
    // the engine lives.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningEvenWhenAlreadyPlaying)
{
    ASSERT_EQ(engine.System<AudioSystem>().backend(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.Frames(2, FRAME);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    // The rewind from 0.5 shows at once, before another frame runs.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    engine.Frame(FRAME);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn)
{
    source->Play();
    engine.Frame(FRAME);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    engine.Frames(3, FRAME);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine.Frame(FRAME);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    // Playing while paused restarts from the beginning.
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, StopRewindsAndNothingButPlayStartsAgain)
{
    source->Play();
    engine.Frame(FRAME);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    // Neither call may revive a stopped source, and Pause must not mark it paused, or a later
    // UnPause could start it.
    source->UnPause();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    engine.Frame(FRAME);
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlaying)
{
    source->Play();
    source->SetMute(true);
    engine.Frame(FRAME);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->SetMute(false);
    EXPECT_FALSE(source->mute());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipStopsAtItsEndUnlessLooping)
{
    source->Play();
    // Five frames make 1.25 s. Without looping, playback ends at 1 s and the position returns to
    // 0; with looping, it wraps to 0.25.
    engine.Frames(5, FRAME);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    source->SetLoop(true);
    source->Play();
    engine.Frames(5, FRAME);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    // The loop setting is taken at `Play`.
    source->SetLoop(false);
    // Four more frames run from 0.25 past the clip's end, where a source obeying the new setting
    // would have stopped.
    engine.Frames(4, FRAME);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsInRealTime)
{
    Time::SetTimeScale(0);
    source->Play();
    engine.Frame(FRAME);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, InactiveSourceCannotPlayAndDeactivationStopsIt)
{
    source->Play();
    // Deactivation acts as a stop, not a pause: the position is lost.
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("\"MusicMenu\" cannot play"));

    object->SetActive(true);
    // A disabled source on an active object is refused just as one on an inactive object is.
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsWhatWasPlaying)
{
    source->Play();
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlaying());
    // With no clip set, Play leaves the source stopped.
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(Second("game"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "game");
}

TEST_F(AudioSourceTest, ClipThatCannotLoadNeverPlays)
{
    LogCapture log;
    // Starting with a good clip first shows that the old playback does not carry on when its
    // replacement fails to load.
    source->Play();
    source->SetClip(std::make_shared<AudioClip>("lost", []() -> std::optional<AudioClip::Data> { return {}; }));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("\"lost\""));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndOneShotsLeaveThePlaybackAlone)
{
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->volume(), 0);

    // The one-shot brings its own clip and volume, so the source's state and position stay
    // untouched.
    source->PlayOneShot(Second("shoot"), 0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST(AudioSourcePlayOnAwake, StartsWheneverTheObjectBecomesActive)
{
    Engine engine;
    const Template music{"Prefabs/Music", [] {
                             auto object = std::make_unique<GameObject>("music");
                             object->AddComponent<AudioSource>(
                                 AudioSource::Def{.clip = Second(), .loop = true, .playOnAwake = true});
                             return object;
                         }};
    // Instantiating activates the object, so the source plays before any frame has run.
    GameObject* object = Instantiate(music, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    engine.Frame(FRAME);

    // The frame above moved the position to 0.25; reactivation starts over from 0.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

} // namespace
