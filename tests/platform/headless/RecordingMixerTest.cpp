/*
 * Pins down the log that the recording mixer keeps of sound events and audio source calls. Each
 * test drives SoundEvents or an AudioSource and then checks the mixer's entries, mostly as text,
 * so both the wording and the order of commands matter. Calls that change nothing, such as
 * stopping a stopped source, must leave no entry. Googletest builds a new fixture for each test,
 * and the exact lists rely on the log being empty once Install has run.
 */
#include "platform/headless/RecordingMixer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using platform::RecordingMixer;

namespace {

// The samples are all zero, as the tests tell clips apart by name. The default length has to end
// within the 1.5 seconds that ClipEndingByItselfSendsNoCommand runs.
std::shared_ptr<AudioClip> Clip(const std::string& name, int frames = 100)
{
    return std::make_shared<AudioClip>(name, AudioClip::Data{1, 100, std::vector<float>(frames, 0.0f)});
}

class RecordingMixerTest : public ::testing::Test {
protected:
    // The pointer is for use only while the new root object lives; destroying that object or
    // unloading the scene ends it.
    AudioSource* Source(const std::string& object, const std::string& clip)
    {
        return engine.scene().CreateRoot(object)->AddComponent<AudioSource>(AudioSource::Def{.clip = Clip(clip)});
    }

    Engine engine;
    RecordingMixer& mixer = RecordingMixer::Install();
};

TEST_F(RecordingMixerTest, SoundEventsArriveWithTheirOriginAndClip)
{
    GameObject* manager = engine.scene().CreateRoot("SoundManager");
    manager->transform().SetPosition({1, 2, -3});
    SoundEvents::Register({"Shoot", {Clip("shoot")}, 0.8f});

    EXPECT_TRUE(SoundEvents::Fire("Shoot", &manager->transform(), true));
    ASSERT_EQ(mixer.entries().size(), 1u);
    // Refers into the mixer's log, so it is last read before the next Fire, which could add to
    // that log.
    const RecordingMixer::Entry& fired = mixer.entries()[0];
    EXPECT_EQ(fired.kind, RecordingMixer::Kind::Event);
    EXPECT_EQ(fired.name, "Shoot");
    EXPECT_EQ(fired.clip, "shoot");
    EXPECT_FLOAT_EQ(fired.volume, 0.8f);
    EXPECT_EQ(fired.origin, "SoundManager");
    EXPECT_EQ(fired.position, Vector3(1, 2, -3));
    EXPECT_EQ(fired.Text(), "event Shoot \"shoot\" from SoundManager");

    // No event of this name is registered, so nothing is logged and the count stays at 1.
    SoundEvents::Fire("Missing", &manager->transform(), true);
    EXPECT_EQ(mixer.entries().size(), 1u);
}

TEST_F(RecordingMixerTest, EventClipsTakeTurnsAndSilentEventsAreStillSeen)
{
    // Two clips and three shots: the third comes back to crack1. With a null origin the text has
    // no "from" part, and an event without clips has no quoted name.
    SoundEvents::Register({"BlockBreak", {Clip("crack1"), Clip("crack2")}, 1});
    SoundEvents::Register({"Win", {}, 1});
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("Win", nullptr, true);
    EXPECT_EQ(mixer.Texts(), (std::vector<std::string>{"event BlockBreak \"crack1\"", "event BlockBreak \"crack2\"",
                                                       "event BlockBreak \"crack1\"", "event Win"}));
}

TEST_F(RecordingMixerTest, MusicSwitchIsSeenAsMutesPlaysAndAnUnmute)
{
    AudioSource* menu = Source("MusicMenu", "menu");
    AudioSource* game = Source("MusicGame", "game");

    // Both tracks restart, and only the selected one is heard.
    menu->SetMute(true);
    game->SetMute(true);
    menu->Play();
    game->Play();
    game->SetMute(false);
    EXPECT_EQ(mixer.Texts(),
              (std::vector<std::string>{"mute MusicMenu \"menu\"", "mute MusicGame \"game\"", "play MusicMenu \"menu\"",
                                        "play MusicGame \"game\"", "unmute MusicGame \"game\""}));
    // Muting leaves the track running, which is why the switch shows up as mutes and not as a
    // stop.
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_TRUE(menu->mute());

    mixer.Clear();
    menu->Stop();
    game->Stop();
    // The menu track is already stopped, so this second call must add no line to the two expected.
    menu->Stop();
    EXPECT_EQ(mixer.Texts(), (std::vector<std::string>{"stop MusicMenu \"menu\"", "stop MusicGame \"game\""}));
}

TEST_F(RecordingMixerTest, PauseResumeVolumeAndOneShotsReachTheMixer)
{
    AudioSource* music = Source("AudioSourceMusics", "theme");
    music->Pause();
    music->UnPause();
    EXPECT_TRUE(mixer.entries().empty()) << "nothing to pause while stopped";

    music->Play();
    music->Pause();
    // Pausing twice must log one pause, as the second call finds the source already paused.
    music->Pause();
    music->UnPause();
    music->SetVolume(0.5f);
    // The entry carries the one-shot's own clip and its own volume: 0.25, not scaled by the
    // source's 0.5.
    music->PlayOneShot(Clip("click"), 0.25f);
    EXPECT_EQ(mixer.Texts(),
              (std::vector<std::string>{"play AudioSourceMusics \"theme\"", "pause AudioSourceMusics \"theme\"",
                                        "unpause AudioSourceMusics \"theme\"", "volume AudioSourceMusics \"theme\" 0.5",
                                        "oneshot AudioSourceMusics \"click\" 0.25"}));
}

TEST_F(RecordingMixerTest, OneShotsAloneAreStoppedWithTheirSource)
{
    AudioSource* effects = Source("AudioSourceEffects-pop", "unused");
    // Without a clip, the one-shots are the only thing the source can be sounding. Stop must still
    // be logged although Play was not called, and its text then ends after the object's name.
    effects->SetClip(nullptr);
    effects->PlayOneShot(Clip("pop"), 1);
    effects->PlayOneShot(Clip("pop"), 1);
    effects->Stop();
    EXPECT_EQ(mixer.Texts(),
              (std::vector<std::string>{"oneshot AudioSourceEffects-pop \"pop\" 1",
                                        "oneshot AudioSourceEffects-pop \"pop\" 1", "stop AudioSourceEffects-pop"}));
}

TEST_F(RecordingMixerTest, SourcesThatGoQuietTellTheMixer)
{
    AudioSource* deactivated = Source("deactivated", "a");
    AudioSource* destroyed = Source("destroyed", "b");
    // Not played, so unloading the scene must log no stop for it.
    Source("silent", "c");
    deactivated->Play();
    destroyed->Play();

    deactivated->gameObject().SetActive(false);
    // Turns false once the object is gone, which shows that the destruction has happened by the
    // end of the frame; the plain pointer could not tell.
    const Ref<GameObject> gone(&destroyed->gameObject());
    Destroy(&destroyed->gameObject());
    engine.Frame(0.1f);
    ASSERT_FALSE(gone);
    // Unloading must not log a second stop for the source that was deactivated earlier.
    engine.UnloadScene();
    EXPECT_EQ(mixer.Texts(), (std::vector<std::string>{"play deactivated \"a\"", "play destroyed \"b\"",
                                                       "stop deactivated \"a\"", "stop destroyed \"b\""}));
}

TEST_F(RecordingMixerTest, ClipEndingByItselfSendsNoCommand)
{
    AudioSource* effect = Source("effect", "short");
    effect->Play();
    // Three steps of 0.5 seconds outlast the clip. The source then reports that it is not playing,
    // yet the log holds only the play.
    engine.Frames(3, 0.5f);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(mixer.Texts(), std::vector<std::string>{"play effect \"short\""});
}

// Hours of play with nobody reading keep only the latest commands; a reader takes what came since
// its last read and is told how many it missed.
TEST_F(RecordingMixerTest, KeepsTheLatestCommandsUnreadAndHandsThemOverOnce)
{
    SoundEvents::Register({"Shoot", {}, 1});
    SoundEvents::Register({"Win", {}, 1});
    for (std::size_t i = 0; i < RecordingMixer::MAX_ENTRIES + 10; ++i) {
        // The first ten are "Win" and the rest "Shoot", so exactly the ten "Win" entries overflow
        // the limit, and a "Shoot" at the front proves that the oldest were dropped.
        SoundEvents::Fire(i < 10 ? "Win" : "Shoot", nullptr, true);
    }
    EXPECT_EQ(mixer.entries().size(), RecordingMixer::MAX_ENTRIES);
    EXPECT_EQ(mixer.dropped(), 10u);
    EXPECT_EQ(mixer.Entries(RecordingMixer::Kind::Event).front().name, "Shoot") << "the oldest went first";

    // Take hands over the entries and resets both the log and the dropped count, so the next read
    // starts from nothing.
    EXPECT_EQ(mixer.Take().size(), RecordingMixer::MAX_ENTRIES);
    EXPECT_TRUE(mixer.entries().empty());
    EXPECT_EQ(mixer.dropped(), 0u);
    SoundEvents::Fire("Win", nullptr, true);
    const auto taken = mixer.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().Text(), "event Win");
}

} // namespace
