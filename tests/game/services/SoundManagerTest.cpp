/*
 * Plays effects and music through the hub's `SoundManager` and reads the results from a recording
 * mixer and from the audio sources themselves. Whether a sound is heard depends on two switches,
 * the feature in the config and the player's stored toggle, and the tests change them one at a
 * time. `Boot` must run first, as it installs the mixer and builds the hub that the other helpers
 * read.
 */
#include "AdsFixture.h"

#include "platform/headless/RecordingMixer.h"

using namespace services_test;
using Kind = platform::RecordingMixer::Kind;

namespace {

class ServicesSoundTest : public ServicesTest {
protected:
    static constexpr const char* EFFECT = "Sounds/Effects/TestPop";

    ServicesSoundTest()
    {
        // 800 samples, all zero: a silent clip is enough, since the tests look at play calls and
        // not at sound.
        engine::Resources::Register(EFFECT, std::make_shared<engine::AudioClip>(
                                                "TestPop", engine::AudioClip::Data{1, 8000, std::vector<float>(800)}));
    }
    ~ServicesSoundTest() override { engine::Resources::Unregister(EFFECT); }

    void Boot(const BVConfig& config = {})
    {
        // Installed before the hub is built, so that nothing the hub plays can go past it.
        mixer = &platform::RecordingMixer::Install();
        hub = BuildServicesHub(config);
        sound = hub->soundManager();
        ASSERT_NE(sound, nullptr);
        engine.Frame(0.1f);
    }
    // A running total since `Boot`, so tests compare it before and after a call.
    int OneShots() const { return static_cast<int>(mixer->Entries(Kind::OneShot).size()); }
    int EffectSources() const
    {
        int n = 0;
        for (const auto& child : sound->gameObject().children()) {
            // The name holds the clip but not the key, so sources made for different keys of one
            // clip are counted together.
            n += child->name == "AudioSourceEffects-TestPop" ? 1 : 0;
        }
        return n;
    }

    TestTheme theme;
    platform::RecordingMixer* mixer = nullptr;
    BVManager* hub = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(ServicesSoundTest, AnEffectKeyPlaysOncePerDeltaAndEachKeyHasItsOwnSource)
{
    Boot();
    sound->PlayEffect("TestPop", 0.8f, 0.5f, "");
    // Same clip, same key and no time passed: the 0.5 s delta drops this call.
    sound->PlayEffect("TestPop", 0.8f, 0.5f, "");
    EXPECT_EQ(OneShots(), 1);
    sound->PlayEffect("TestPop", 0.8f, 0.5f, "other");
    EXPECT_EQ(OneShots(), 2);
    EXPECT_EQ(EffectSources(), 2);

    engine.Frames(4, 0.1f);
    sound->PlayEffect("TestPop", 0.8f, 0.5f, "");
    EXPECT_EQ(OneShots(), 2) << "0.4 s later";
    // Reaches exactly 0.5 s since the first play, which is enough. The call dropped at 0.4 s did
    // not start the wait anew.
    engine.Frame(0.1f);
    sound->PlayEffect("TestPop", 0.8f, 0.5f, "");
    EXPECT_EQ(OneShots(), 3) << "0.5 s later";
    EXPECT_EQ(EffectSources(), 2) << "a key keeps its source";

    const auto shots = mixer->Entries(Kind::OneShot);
    EXPECT_EQ(shots.back().clip, "TestPop");
    // Heard at the volume asked for: the source's volume, the one-shot at full scale.
    EXPECT_FLOAT_EQ(shots.back().volume, 1.0f);
    EXPECT_FLOAT_EQ(
        sound->gameObject().Find("AudioSourceEffects-TestPop")->GetComponent<engine::AudioSource>()->volume(), 0.8f);
}

TEST_F(ServicesSoundTest, EffectsObeyTheFeatureAndTheToggleAndAnUnknownClipIsLogged)
{
    BVConfig noEffects;
    noEffects.SoundEffect = false;
    Boot(noEffects);
    sound->PlayEffect("TestPop", 1, 0, "");
    EXPECT_EQ(OneShots(), 0);

    // The default config has effects enabled, so from here on only the player's toggle can silence
    // them.
    hub->bvConfig = std::make_shared<const BVConfig>();
    hub->dataManager()->ToggleSoundEffect();
    sound->PlayEffect("TestPop", 1, 0, "");
    EXPECT_EQ(OneShots(), 0);
    hub->dataManager()->ToggleSoundEffect();

    engine::LogCapture log;
    sound->PlayEffect("Nope", 1, 0, "");
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Nope"));
    sound->PlayEffect("TestPop", 1, 0, "");
    EXPECT_EQ(OneShots(), 1);
}

TEST_F(ServicesSoundTest, TheMusicSourceIsMadeOnFirstRequestAndFollowsTheToggle)
{
    // Music reads as off on an empty save, so it is turned on before the hub starts.
    engine::PlayerPrefs::SetInt("SOUNDMUSIC1", 1);
    Boot();
    sound->PauseMusic();
    sound->UnPauseMusic();
    sound->CheckStartStopMusic();
    EXPECT_EQ(TestTheme::Source(*hub), nullptr) << "nothing to pause before any music";

    engine::LogCapture log;
    sound->PlayMusic("Missing", 1);
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] MUSIC NOT FOUND Missing"));
    sound->PlayMusic("TestTheme", 0.4f);
    engine::AudioSource* music = TestTheme::Source(*hub);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);

    sound->PauseMusic();
    EXPECT_TRUE(music->isPaused());
    hub->dataManager()->ToggleSoundMusic();
    EXPECT_FALSE(sound->CanMusic());
    sound->UnPauseMusic();
    // Still paused because the stored flag is now off; `UnPauseMusic` asks for it before it
    // resumes.
    EXPECT_TRUE(music->isPaused()) << "the player turned the music off";
    hub->dataManager()->ToggleSoundMusic();
    // Turning the toggle back on only stores the flag; this call is what applies it to the source.
    sound->CheckStartStopMusic();
    EXPECT_TRUE(music->isPlaying());
    hub->dataManager()->ToggleSoundMusic();
    sound->CheckStartStopMusic();
    EXPECT_TRUE(music->isPaused());

    sound->StopMusic();
    // Stopping also lets go of the clip, unlike pausing, which keeps the music ready to resume.
    EXPECT_FALSE(music->clip());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(ServicesSoundTest, TheToggleCheckLooksAtTheStoredFlagOnly)
{
    engine::PlayerPrefs::SetInt("SOUNDMUSIC1", 1);
    Boot();
    sound->PlayMusic("TestTheme", 1);
    engine::AudioSource* music = TestTheme::Source(*hub);
    sound->PauseMusic();
    BVConfig noMusic;
    noMusic.SoundMusic = false;
    hub->bvConfig = std::make_shared<const BVConfig>(noMusic);
    sound->CheckStartStopMusic();
    // The stored flag is still 1, so the check resumes the music although the feature is now off
    // in the config.
    EXPECT_TRUE(music->isPlaying());
    sound->PauseMusic();
    sound->UnPauseMusic();
    EXPECT_TRUE(music->isPaused()) << "but resuming needs the feature too";
}

} // namespace
