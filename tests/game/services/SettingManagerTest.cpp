/*
 * Drives the settings panel through its buttons and checks what it shows, what it stores and whom
 * it calls. A click goes from the button to the stored preference, then to the tint, the flag or a
 * service hook, so the tests read both ends. The panel and the game's own `DataManager` share
 * preference entries, which lets each side be checked through the other. A hub must exist before
 * the panel can be reached, and a frame follows the first `Show` so that the panel has started.
 */
#include "LanguageFixture.h"

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/DataManager.h"

#include <string>
#include <utility>
#include <vector>

using namespace services_test;
using engine::PlayerPrefs;

namespace {

BVConfig Features(bool effects, bool music, bool vibration)
{
    BVConfig config;
    config.SoundEffect = effects;
    config.SoundMusic = music;
    config.Vibration = vibration;
    config.DATA_PRIVACY_URL = "https://privacy.example/ringburst";
    return config;
}

// Needs an `Image` on the button's own object; the pointer is used without a check.
engine::Color TintOf(const engine::Button* button) { return button->gameObject().GetComponent<engine::Image>()->color; }
// Takes parents into account: a button that is itself active but sits in a hidden group counts as
// not shown.
bool Shown(const engine::Button* button) { return button->gameObject().activeInHierarchy(); }

/// The settings panel under a hub with the services store, the language service and the ad
/// service, opened and started.
class SettingPanelTest : public LanguageTest {
protected:
    // The panel belongs to the scene of the current engine, so the reference must not be used
    // after that engine is gone. Tests that must change the panel before it starts build the hub
    // themselves instead.
    SettingManager& Open(const BVConfig& config = Features(true, true, true))
    {
        Hub(config, {.ads = true, .panel = true});
        SettingManager& panel = *BVManager::instance->settingManager();
        panel.Show();
        engine::Engine::Current().Frame(0.02f);
        return panel;
    }

    // The assertion returns from this helper only, so after a failed click the calling test is
    // marked as failed but goes on.
    static void Click(engine::Button* button) { ASSERT_TRUE(button->Click()); }
};

TEST_F(SettingPanelTest, IsFoundHiddenUnderTheHubAndShowsUntilClosed)
{
    Hub(Features(true, true, true), {.ads = true, .panel = true});
    SettingManager* panel = BVManager::instance->settingManager();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    panel->Show();
    engine.Frame(0.02f);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    Click(panel->bClose);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // Shown again, its buttons are not wired a second time: one click is one toggle.
    panel->Show();
    engine.Frame(0.02f);
    Click(panel->bSoundEffect);
    // Effects start on, so one toggle stores 0. A handler wired twice would toggle back on and
    // leave another value; -1 would mean that nothing was written.
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1", -1), 0);
}

TEST_F(SettingPanelTest, ShowsOnlyTheTogglesOfEnabledFeaturesAndHidesAnEmptyGroup)
{
    const struct {
        const char* name;
        BVConfig config;
        // How many of the codes EN and FR are registered, in that order: 1 means English alone.
        int languages;
        bool effects, music, vibration, lang, group;
    } cases[] = {
        {"all off, one language", Features(false, false, false), 1, false, false, false, false, false},
        {"all off, no language", Features(false, false, false), 0, false, false, false, false, false},
        {"all off, two languages", Features(false, false, false), 2, false, false, false, true, true},
        {"music only", Features(false, true, false), 1, false, true, false, false, true},
        {"all on, one language", Features(true, true, true), 1, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* codes[] = {"EN", "FR"};
        for (int i = 0; i < c.languages; ++i) {
            AddText(std::string("I18n/") + codes[i], "{}");
        }
        // A new engine for each case becomes the current one, which `Open` builds its hub under.
        // The panel dies with it at the end of the pass.
        engine::Engine run(&platform);
        const SettingManager& panel = Open(c.config);

        EXPECT_EQ(Shown(panel.bSoundEffect), c.effects);
        EXPECT_EQ(Shown(panel.bSoundMusic), c.music);
        EXPECT_EQ(Shown(panel.bVibration), c.vibration);
        // Reads the button's own flag, so that a hidden parent cannot pass for a hidden language
        // button.
        EXPECT_EQ(panel.bLang->gameObject().activeSelf(), c.lang);
        EXPECT_EQ(panel.panelBts->activeSelf(), c.group);
        // Closing and privacy stay within reach even in the cases where the group of toggles is
        // hidden.
        EXPECT_TRUE(Shown(panel.bClose));
        EXPECT_TRUE(Shown(panel.bDataPrivacy));
        for (const char* code : codes) {
            // The registry outlives the engine of a case. Without this, the French text of the
            // two-language case would still be there for "music only", which expects one language.
            engine::Resources::Unregister(std::string("I18n/") + code);
        }
    }
}

TEST_F(SettingPanelTest, TheLanguageButtonCyclesAndShowsTheFlagOfTheLanguageNowCurrent)
{
    AddText("I18n/EN", R"({"Settings": "Settings"})");
    AddText("I18n/FR", R"({"Settings": "Réglages"})");
    auto english = engine::Sprite::Create("en", std::make_shared<engine::Texture2D>(3, 2));
    auto french = engine::Sprite::Create("fr", std::make_shared<engine::Texture2D>(3, 2));
    // Holds whatever is registered under these paths, possibly nothing, so that the end of the
    // test can put it back for later tests.
    const auto keep = std::vector{engine::Resources::Load<engine::Sprite>("Sprites/I18n/EN"),
                                  engine::Resources::Load<engine::Sprite>("Sprites/I18n/FR")};
    engine::Resources::Register("Sprites/I18n/EN", english);
    engine::Resources::Register("Sprites/I18n/FR", french);
    // Makes English the starting language, which fixes the order of the cycle: English, French,
    // then English again.
    platform.systemLanguage = "English";
    const SettingManager& panel = Open();
    const auto* flag = panel.flag;
    const auto* title = panel.content->Find("title")->GetComponent<engine::Text>();

    ASSERT_TRUE(Shown(panel.bLang));
    EXPECT_EQ(flag->sprite, english);
    EXPECT_EQ(title->text, "Settings");

    Click(panel.bLang);
    EXPECT_EQ(data().GetLanguage(), "FR");
    EXPECT_EQ(flag->sprite, french);
    EXPECT_EQ(title->text, "Réglages");

    // With two languages the second click wraps round to the first.
    Click(panel.bLang);
    EXPECT_EQ(flag->sprite, english);

    const char* paths[] = {"Sprites/I18n/EN", "Sprites/I18n/FR"};
    for (std::size_t i = 0; i < 2; ++i) {
        if (keep[i]) {
            engine::Resources::Register(paths[i], keep[i]);
        } else {
            engine::Resources::Unregister(paths[i]);
        }
    }
}

TEST_F(SettingPanelTest, SoundTogglesWriteTheEntriesTheGameSettingsRead)
{
    SettingManager& panel = Open();
    // A fresh install: both stores read the one music entry as off.
    EXPECT_FALSE(data().GetSoundMusic());
    EXPECT_FALSE(Brevane::DataManager::GetSoundMusic());
    EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_OFF);

    Click(panel.bSoundMusic);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDMUSIC1", -1), 1);
    EXPECT_TRUE(Brevane::DataManager::GetSoundMusic());
    Click(panel.bSoundMusic);
    EXPECT_FALSE(Brevane::DataManager::GetSoundMusic());

    Click(panel.bSoundEffect);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDEFFECT1", -1), 0);
    EXPECT_FALSE(Brevane::DataManager::GetSoundEffect());

    // And the other way round: the game's toggles show here whenever the panel is shown again.
    panel.gameObject().SetActive(false);
    // Effects were left off by the single click above and music by the pair of clicks, so one
    // toggle each turns both on.
    Brevane::DataManager::ToggleSoundEffect();
    Brevane::DataManager::ToggleSoundMusic();
    panel.Show();
    // No frame has run since `Show`, so showing the panel must itself read the stored flags again.
    EXPECT_EQ(TintOf(panel.bSoundEffect), SettingManager::COLOR_ON);
    EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_ON);
}

TEST_F(SettingPanelTest, TogglesAreTintedFromTheStoredFlagsAtOnce)
{
    // Neither 0 nor 1: the panel treats it as off, and the next click turns it on.
    PlayerPrefs::SetInt("SOUNDEFFECT1", 2);
    PlayerPrefs::SetInt("SOUNDMUSIC1", 1);
    SettingManager& panel = Open();

    EXPECT_EQ(TintOf(panel.bSoundEffect), SettingManager::COLOR_OFF);
    EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_ON);
    // Nothing is stored for vibration, so this is its default: on.
    EXPECT_EQ(TintOf(panel.bVibration), SettingManager::COLOR_ON);

    Click(panel.bSoundEffect);
    Click(panel.bSoundMusic);
    Click(panel.bVibration);
    // Checked straight after the clicks, with no frame between, so the handlers themselves must
    // update the tints.
    EXPECT_EQ(TintOf(panel.bSoundEffect), SettingManager::COLOR_ON);
    EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_OFF);
    EXPECT_EQ(TintOf(panel.bVibration), SettingManager::COLOR_OFF);
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATION1", -1), 0);
}

TEST_F(SettingPanelTest, ButtonsOfDisabledFeaturesKeepTheirTint)
{
    PlayerPrefs::SetInt("SOUNDEFFECT1", 0);
    PlayerPrefs::SetInt("VIBRATION1", 0);
    Hub(Features(false, true, false), {.ads = true, .panel = true});
    SettingManager& panel = *BVManager::instance->settingManager();
    // A colour that is neither the on nor the off tint, so any repainting would show.
    constexpr engine::Color MARK{0.1f, 0.2f, 0.3f, 1};
    panel.bSoundEffect->gameObject().GetComponent<engine::Image>()->color = MARK;
    panel.bVibration->gameObject().GetComponent<engine::Image>()->color = MARK;
    panel.Show();
    engine.Frame(0.02f);
    // Asks for a refresh directly as well, so that both the start and a later update are covered.
    panel.UpdateIHM();

    EXPECT_EQ(TintOf(panel.bSoundEffect), MARK);
    EXPECT_EQ(TintOf(panel.bVibration), MARK);
    EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_OFF) << "music reads off on a fresh save";
}

TEST_F(SettingPanelTest, MusicAndVibrationTogglesTellTheirServicesAfterStoring)
{
    std::vector<std::string> calls;
    Hub(Features(true, true, true), {.ads = true, .panel = true});
    SettingManager& panel = *BVManager::instance->settingManager();
    // The hooks read the stored flag at the moment they are called. Each recorded string therefore
    // tells whether the new value had been written by then; a call made too early would record the
    // old state.
    panel.checkStartStopMusic = [&] {
        calls.push_back(std::string("music ") + (data().GetSoundMusic() ? "on" : "off"));
    };
    panel.lightImpact = [&](float delta, const std::string& key) {
        // `std::to_string` prints a float with six decimals, so a delta of 0.03 appears as
        // "0.030000".
        calls.push_back("impact " + std::to_string(delta) + " '" + key + "' vibration " +
                        (data().GetVibration() ? "on" : "off"));
    };
    panel.Show();
    engine.Frame(0.02f);

    Click(panel.bSoundMusic);
    Click(panel.bVibration);
    Click(panel.bVibration);
    Click(panel.bSoundEffect);

    // Music starts off and vibration on, hence "on" first for the one and "off" first for the
    // other. The last click, on effects, adds no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"music on", "impact 0.030000 '' vibration off",
                                               "impact 0.030000 '' vibration on"}));
}

TEST_F(SettingPanelTest, ThePrivacyButtonOpensThePrivacyPageWhenNoConsentDialogApplies)
{
    SettingManager& panel = Open();
    Click(panel.bDataPrivacy);
    // Comparing the whole list also requires that the page was opened exactly once.
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://privacy.example/ringburst"}));
}

} // namespace
