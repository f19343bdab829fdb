/*
 * Checks the sound manager against a recording mixer: how soon an effect may play again, how the
 * effect and music settings are obeyed, and which music track is heard. Effects are judged by the
 * events the mixer recorded, music by the playing and mute states of the two audio sources. Time
 * passes only through engine->Frame, so calls without a frame between them happen at the same
 * moment.
 */
#include "../field/FieldFixture.h"

#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "progress/DataManager.h"
#include "ui/SoundManager.h"

namespace Brevane::testing {
namespace {

using Effect = SoundManager::e_Effects;
using Music = SoundManager::e_Musics;
using Kind = platform::RecordingMixer::Kind;

class SoundTest : public FieldTest {
protected:
    void SetUp() override
    {
        // The base set-up and the saved level come before Boot, the manager exists only after it,
        // and the mixer is cleared last so that start-up sounds are not counted.
        FieldTest::SetUp();
        engine::PlayerPrefs::SetInt("LEVEL1", 2); // stay on the menu
        Boot();
        sound = game().soundManager();
        mixer->Clear();
    }
    int Fired(const std::string& name)
    {
        int n = 0;
        for (const auto& e : mixer->Entries(Kind::Event)) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }
    SoundManager* sound = nullptr;
};

// A refused request must not restart the wait: the last call comes 0.06 s after the effect that
// played but only 0.01 s after a refused one, and it has to sound.
TEST_F(SoundTest, AnEffectWaitsStrictlyLongerThanItsDelayBeforePlayingAgain)
{
    sound->PlayEffect(Effect::BlockBreak);
    engine->Frame(0.03f);
    sound->PlayEffect(Effect::BlockBreak);
    EXPECT_EQ(Fired("BlockBreak"), 1) << "0.03 s later: refused";
    engine->Frame(0.02f); // exactly 0.05 s after the first
    sound->PlayEffect(Effect::BlockBreak);
    EXPECT_EQ(Fired("BlockBreak"), 1) << "the comparison is strict";
    engine->Frame(0.01f);
    sound->PlayEffect(Effect::BlockBreak);
    EXPECT_EQ(Fired("BlockBreak"), 2);
}

// No frame passes between the four calls, so a delay shared by all effects would let only the
// first through.
TEST_F(SoundTest, DifferentEffectsDoNotThrottleEachOtherAndWinFiresAsWin)
{
    sound->PlayEffect(Effect::BlockBreak);
    sound->PlayEffect(Effect::DiamondBreak);
    sound->PlayEffect(Effect::Shoot);
    sound->PlayEffect(Effect::Winning);
    EXPECT_EQ(Fired("BlockBreak"), 1);
    EXPECT_EQ(Fired("DiamondBreak"), 1);
    EXPECT_EQ(Fired("Shoot"), 1);
    EXPECT_EQ(Fired("Win"), 1);
}

TEST_F(SoundTest, WithEffectsOffNothingFiresAndNothingIsRecorded)
{
    DataManager::ToggleSoundEffect();
    sound->PlayEffect(Effect::Shoot);
    EXPECT_EQ(Fired("Shoot"), 0);
    // No time has passed since the refused request; had it been recorded, this second one would be
    // throttled.
    DataManager::ToggleSoundEffect();
    sound->PlayEffect(Effect::Shoot);
    EXPECT_EQ(Fired("Shoot"), 1) << "the refused request left no throttle behind";
}

// Turning music on starts both sources together and muting picks the one that is heard, so None
// mutes both. Turning it off stops them. UpdateSound follows each toggle to bring the sources in
// line with the setting.
TEST_F(SoundTest, MusicIsOffOnAFreshInstallAndTheToggleStartsTheMenuTrack)
{
    EXPECT_FALSE(sound->audioSourceMusicMenu->isPlaying());
    EXPECT_FALSE(sound->audioSourceMusicGame->isPlaying());
    DataManager::ToggleSoundMusic();
    sound->UpdateSound();
    EXPECT_TRUE(sound->audioSourceMusicMenu->isPlaying());
    EXPECT_TRUE(sound->audioSourceMusicGame->isPlaying()) << "both play, one muted";
    EXPECT_FALSE(sound->audioSourceMusicMenu->mute());
    EXPECT_TRUE(sound->audioSourceMusicGame->mute());
    sound->PlayMusic(Music::None);
    EXPECT_TRUE(sound->audioSourceMusicMenu->mute());
    EXPECT_TRUE(sound->audioSourceMusicGame->mute());
    DataManager::ToggleSoundMusic();
    sound->UpdateSound();
    EXPECT_FALSE(sound->audioSourceMusicMenu->isPlaying());
    EXPECT_FALSE(sound->audioSourceMusicGame->isPlaying());
}

} // namespace
} // namespace Brevane::testing
