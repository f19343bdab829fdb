/*
 * Drives the volume buttons and sound switches of the settings popup in the built main scene, then
 * follows each step to the slider, to the loudness that reaches the mixer or the menu music, and
 * to the saved value. The fixture opens the popup first, and the steps of the test build on one
 * another, so their order matters.
 */
#include "UiFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "progress/Volumes.h"
#include "ui/SoundManager.h"

namespace Brevane::testing {
namespace {

using Kind = platform::RecordingMixer::Kind;

class VolumeTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        BootScene(false);
        ASSERT_TRUE(hud().buttonSetting->Click());
        Refresh();
    }
    /// The volume of the last "BlockBreak" fired, or -1.
    float LastBreakVolume()
    {
        // Without this, a BlockBreak recorded by an earlier call would be returned when the
        // present one is silent, and -1 could not show.
        mixer->Clear();
        RunSeconds(0.1f); // past the effect's throttle
        game().soundManager()->PlayEffect(SoundManager::e_Effects::BlockBreak);
        float volume = -1;
        for (const auto& e : mixer->Entries(Kind::Event)) {
            if (e.name == "BlockBreak") {
                volume = e.volume;
            }
        }
        return volume;
    }
};

TEST_F(VolumeTest, TheStepsMoveTheBarsAndScaleTheEffectsAndTheMusicWhileTheSwitchesStillWin)
{
    PopupSetting& s = setting();
    EXPECT_FLOAT_EQ(s.sliderEffects->value(), 1) << "as loud as ever until changed";
    EXPECT_FLOAT_EQ(LastBreakVolume(), 0.6f);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(s.buttonEffectsDown->Click());
    }
    EXPECT_FLOAT_EQ(s.sliderEffects->value(), 0.5f);
    EXPECT_FLOAT_EQ(LastBreakVolume(), 0.3f);
    // Five clicks bring 0.5 down to 0 and the other seven push against the floor; their result is
    // deliberately not asserted.
    for (int i = 0; i < 12; ++i) {
        s.buttonEffectsDown->Click();
    }
    EXPECT_FLOAT_EQ(Volumes::Effects(), 0) << "never below silence";
    ASSERT_TRUE(s.buttonEffectsUp->Click());
    EXPECT_FLOAT_EQ(Volumes::Effects(), 0.1f);
    // At step 0.1 the effect would still fire at 0.6 * 0.1 = 0.06, so -1 can only come from the
    // switch.
    ASSERT_TRUE(s.buttonSoundEffect->Click());
    EXPECT_FLOAT_EQ(LastBreakVolume(), -1) << "the effects switch off: nothing plays";

    ASSERT_TRUE(s.buttonSoundMusic->Click()); // music on
    engine::AudioSource& menuMusic = *game().soundManager()->audioSourceMusicMenu;
    const float full = menuMusic.volume();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.buttonMusicDown->Click());
    }
    EXPECT_FLOAT_EQ(s.sliderMusic->value(), 0.7f);
    EXPECT_FLOAT_EQ(menuMusic.volume(), full * 0.7f);
    EXPECT_TRUE(menuMusic.isPlaying());
    ASSERT_TRUE(s.buttonSoundMusic->Click()); // music off
    EXPECT_FALSE(menuMusic.isPlaying()) << "the music switch wins over its volume";

    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("VOLUME_MUSIC1", -1), 0.7f) << "kept in the save";
}

} // namespace
} // namespace Brevane::testing
