/*
 * Drives the alert, confirmation and settings popups of a booted scene by clicking their buttons,
 * then checks what is shown, what is stored and what other screens do. A test boots the scene
 * first, because the popup accessors reach into it, and runs a frame where the panel has to start,
 * take input or notice a change. Settings travel from a click through the stored entries to the
 * labels, tints, music and text scale, and the tests also change the entries directly to see the
 * panel follow. Callbacks and hooks are replaced by lambdas that count calls in locals, so they
 * must not run after their test ends.
 */
#include "UiFixture.h"

#include "engine/Resources.h"
#include "services/hub/BVManager.h"
#include "services/hub/SettingManager.h"

#include "engine/Debug.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "progress/DataManager.h"
#include "progress/DisplaySettings.h"
#include "progress/SaveBackup.h"
#include "progress/ShopDB.h"
#include "ui/SoundManager.h"

#include <functional>
#include <string>
#include <vector>

namespace Brevane::testing {
namespace {

// Adds only shorthands; booting, the popup accessors and the simulated platform come from UiTest.
class PopupTest : public UiTest {
protected:
    // Reads the Image on the button's own object and does not check for null, so it suits only
    // buttons that carry one.
    static engine::Color Tint(const engine::Button* b) { return b->gameObject().GetComponent<engine::Image>()->color; }
    // Looks at the popup object's own active flag. The hub panel test below asks for
    // activeInHierarchy instead, which also counts the parents.
    static bool Shown(const engine::Component& popup) { return popup.gameObject().activeSelf(); }
    /// Opens the settings popup and lets it start.
    void OpenSettings()
    {
        setting().Show();
        engine->Frame(FRAME);
    }
};

TEST_F(PopupTest, EveryPopupIsHiddenWhenTheSceneLoads)
{
    BootScene(false);
    EXPECT_FALSE(Shown(alert()));
    EXPECT_FALSE(Shown(confirmation()));
    EXPECT_FALSE(Shown(setting()));
    EXPECT_EQ(alert().gameObject().name, "PopupAlert");
    EXPECT_EQ(confirmation().gameObject().name, "PopupConfirmation");
    EXPECT_EQ(setting().gameObject().name, "PopupSetting");
}

TEST_F(PopupTest, AnAlertShowsItsTextsAndItsButtonClosesIt)
{
    BootScene(false);
    alert().Show("Lock", "Please wait 3 days to unlock it.");
    engine->Frame(FRAME);
    EXPECT_TRUE(Shown(alert()));
    EXPECT_EQ(alert().title->text, "Lock");
    EXPECT_EQ(alert().text->text, "Please wait 3 days to unlock it.");
    ASSERT_TRUE(alert().button->Click());
    EXPECT_FALSE(Shown(alert()));
}

TEST_F(PopupTest, CancelRunsNothingAndALaterConfirmationRunsOnlyItsOwnCallback)
{
    BootScene(false);
    // Collects the names of the callbacks that ran, in order, so one comparison later shows both
    // what ran and what did not.
    std::vector<std::string> runs;
    confirmation().Show("Reset", "first", [&] { runs.emplace_back("first"); });
    engine->Frame(FRAME);
    ASSERT_TRUE(confirmation().buttonCancel->Click());
    EXPECT_FALSE(Shown(confirmation()));
    EXPECT_TRUE(runs.empty());

    // Shown again after a cancel: the new text and the new callback must replace the cancelled
    // ones.
    confirmation().Show("Reset", "second", [&] { runs.emplace_back("second"); });
    EXPECT_EQ(confirmation().textDescription->text, "second");
    ASSERT_TRUE(confirmation().buttonOk->Click());
    // Compared as a whole list: a leftover \"first\" callback or a doubled \"second\" one would
    // fail here.
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
    EXPECT_FALSE(confirmation().buttonOk->Click()) << "hidden: a second press cannot run it again";
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PopupTest, OkHidesThePanelBeforeTheCallbackRuns)
{
    BootScene(false);
    // Starts false, so a callback that never runs fails the check below just as a panel still
    // visible during the callback would.
    bool hiddenDuringCallback = false;
    confirmation().Show("Reset", "text", [&] {
        hiddenDuringCallback = !Shown(confirmation());
        alert().Show("Reset", "next");
    });
    engine->Frame(FRAME);
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_TRUE(hiddenDuringCallback);
    EXPECT_TRUE(Shown(alert())) << "a popup the callback opens stays open";

    // A callback that asks for another confirmation keeps the new one pending and shown.
    int runs = 0;
    // The outer callback adds 1 and asks again from inside the OK press; the inner one adds 10.
    // The total of 11 means each ran once. If the popup hid itself or dropped its callback after
    // running the outer one, the second question would be lost.
    confirmation().Show("Reset", "again", [&] {
        ++runs;
        confirmation().Show("Reset", "again", [&] { runs += 10; });
    });
    engine->Frame(FRAME);
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_TRUE(Shown(confirmation()));
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_EQ(runs, 11);
}

TEST_F(PopupTest, SettingsShowTheStoredTogglesAndEachToggleFlipsItsSettingAndTint)
{
    BootScene(false);
    OpenSettings();
    PopupSetting& s = setting();
    EXPECT_EQ(Tint(s.buttonParticles), PopupSetting::COLOR_ON);
    EXPECT_EQ(Tint(s.buttonSoundEffect), PopupSetting::COLOR_ON);
    EXPECT_EQ(Tint(s.buttonSoundMusic), PopupSetting::COLOR_OFF) << "music is off on a fresh install";

    // Pairs a button with the getter of the setting it flips, so one loop can check the stored
    // value and the tint together.
    struct Toggle {
        engine::Button* button;
        bool (*stored)();
    };
    // Both settings start on, so the first click must store false and the second true again. Music
    // starts off and would fail this order; it has its own test.
    for (const Toggle& t : {Toggle{s.buttonParticles, DataManager::GetShowParticles},
                            Toggle{s.buttonSoundEffect, DataManager::GetSoundEffect}}) {
        ASSERT_TRUE(t.button->Click());
        EXPECT_FALSE(t.stored());
        EXPECT_EQ(Tint(t.button), PopupSetting::COLOR_OFF);
        ASSERT_TRUE(t.button->Click());
        EXPECT_TRUE(t.stored());
        EXPECT_EQ(Tint(t.button), PopupSetting::COLOR_ON);
    }
    ASSERT_TRUE(s.buttonClose->Click());
    EXPECT_FALSE(Shown(s));
}

TEST_F(PopupTest, ADragOnTheSettingsListScrollsItWithoutPressingTheToggleItStartsOn)
{
    BootScene(false);
    OpenSettings();
    engine::ScrollRect& list = *setting().scrollList;
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1) << "the list opens at its top";
    // Taken once before the drag. The rows move afterwards, but the touch and wheel positions stay
    // relative to this fixed screen point.
    const engine::Vector2 start =
        setting().buttonParticles->gameObject().GetComponent<engine::RectTransform>()->WorldRect().center();
    engine::UISystem& ui = engine->System<engine::UISystem>();
    EXPECT_EQ(ui.Raycast(start).scrollRect, &list) << "a touch on a row belongs to the list";

    // Up the screen (y grows upward): the rows follow the finger and the list shows what is below.
    engine->inputQueue().TouchEvent(1, start, engine::TouchPhase::Began);
    engine->Frame(FRAME);
    // Past the drag threshold first: from there on the rows follow the finger.
    for (const float rise : {40.f, 400.f}) {
        // Both positions are measured from the start point, not from the previous move: the finger
        // is 40 up, then 400 up.
        engine->inputQueue().TouchEvent(1, start + engine::Vector2{0, rise}, engine::TouchPhase::Moved);
        engine->Frame(FRAME);
    }
    // Released where the last move left it, so the release itself adds no movement.
    engine->inputQueue().TouchEvent(1, start + engine::Vector2{0, 400}, engine::TouchPhase::Ended);
    engine->Frame(FRAME);
    EXPECT_LT(list.normalizedPosition().y, 1);
    // The setting begins on, so a press on the row where the drag started would have turned it
    // off.
    EXPECT_TRUE(DataManager::GetShowParticles()) << "a drag is no press";

    // The wheel scrolls back to the top, and each opening starts there.
    engine->inputQueue().Scroll(-1);
    // The pointer has to be over the list for the wheel to reach it. It stays there for the later
    // wheel steps, which do not move it again.
    engine->inputQueue().PointerMove(start);
    engine->Frame(FRAME);
    const float scrolled = list.normalizedPosition().y;
    EXPECT_LT(scrolled, 1);
    engine->inputQueue().Scroll(1);
    engine->Frame(FRAME);
    EXPECT_GT(list.normalizedPosition().y, scrolled);
    // Leaves the list away from its top before closing, so the position of 1 after reopening must
    // come from the opening and not from where the list was.
    engine->inputQueue().Scroll(-3);
    engine->Frame(FRAME);
    setting().Hide();
    OpenSettings();
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1);
}

TEST_F(PopupTest, TheReadingSettingsCycleTheirChoicesStoreThemAndApplyAtOnce)
{
    BootScene(false);
    // A row whose price takes a suffix in the short notation.
    const ShopDB& row = *DataManager::ShopRows().front();
    // Finds the lowest level whose price is at least 1000. With a price of 50 x level x level, for
    // example, it would stop at level 5, where the price is 1250.
    int level = 1;
    while (row.GetCoinsByLevel(level) < 1000) {
        ++level;
    }
    SetLevel(row.key, level);
    OpenSettings();
    Refresh();
    const PopupSetting& s = setting();
    // The caption is a Text on a child of the button, unlike the tint, which sits on the button
    // itself.
    const auto label = [](const engine::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::Text>()->text;
    };
    // A reference to the live Text, so later reads see what the refreshes wrote.
    const engine::Text& price = *Upgrade(row.key).textCoins;
    EXPECT_EQ(label(s.buttonNotation), "Numbers: short");
    EXPECT_EQ(label(s.buttonTextSize), "Text size: 100%");

    // Copied as a string because the price Text is overwritten by the refresh that follows the
    // notation change.
    const std::string shortPrice = price.text;
    // The labels expected after each click, starting from the short notation. The fifth click
    // comes back to where the cycle began.
    const std::vector<std::string> notations{"Numbers: short to Qi", "Numbers: scientific", "Numbers: engineering",
                                             "Numbers: full digits", "Numbers: short"};
    for (const std::string& expected : notations) {
        ASSERT_TRUE(s.buttonNotation->Click());
        EXPECT_EQ(label(s.buttonNotation), expected);
    }
    // The fallback of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NUMBERNOTATION1", -1), 0) << "back to the short notation, stored";
    // Two clicks from the short notation pass \"short to Qi\" and land on scientific, which is why
    // an 'e' is expected in the price below.
    ASSERT_TRUE(s.buttonNotation->Click());
    ASSERT_TRUE(s.buttonNotation->Click());
    Refresh();
    // The expected text comes from the same formatter under the notation now in force, so this
    // checks that the row was redrawn; the search for 'e' checks the notation itself.
    EXPECT_EQ(price.text, Utils::DisplayNumber(row.GetCoins(), "N"));
    EXPECT_NE(price.text, shortPrice) << "the shop follows at its next refresh";
    EXPECT_NE(price.text.find('e'), std::string::npos) << price.text;

    // Begins at 100 percent and wraps back to it, so the static text scale is 1 again when the
    // test ends.
    for (const int percent : {125, 150, 100}) {
        ASSERT_TRUE(s.buttonTextSize->Click());
        EXPECT_EQ(label(s.buttonTextSize), "Text size: " + std::to_string(percent) + "%");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TEXTSIZE1", -1), percent);
        EXPECT_FLOAT_EQ(engine::Text::sizeScale, static_cast<float>(percent) / 100.0f);
    }
}

TEST_F(PopupTest, TheStoredTextSizeAppliesFromTheFirstFrame)
{
    // Written before the boot, since the point is that the stored size is in force without the
    // settings ever being opened.
    engine::PlayerPrefs::SetInt("TEXTSIZE1", 150);
    BootScene(false);
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.5f);
    // The text scale is static and outlives the engine. The second boot must therefore set it back
    // to 1 from the stored 100 and not keep 1.5 from the first.
    engine.reset();
    engine::PlayerPrefs::SetInt("TEXTSIZE1", 100);
    BootScene(false);
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.0f);
}

// The services settings panel toggles the same stored entries, while this popup is hidden or
// while it lies beneath the panel.
TEST_F(PopupTest, TheSettingsShowTheStoredSettingsWheneverTheyAreShown)
{
    BootScene(false);
    OpenSettings();
    EXPECT_EQ(Tint(setting().buttonSoundMusic), PopupSetting::COLOR_OFF) << "music reads off on a fresh save";
    setting().Hide();
    // Flipped through DataManager while the popup is hidden, so no click handler of the popup can
    // have updated the tints.
    DataManager::ToggleSoundEffect();
    DataManager::ToggleSoundMusic();
    OpenSettings();
    EXPECT_EQ(Tint(setting().buttonSoundEffect), PopupSetting::COLOR_OFF);
    EXPECT_EQ(Tint(setting().buttonSoundMusic), PopupSetting::COLOR_ON);

    DataManager::ToggleSoundMusic();
    // The open panel notices the change while a frame runs, so the tint is read only after one.
    engine->Frame(0.02f);
    EXPECT_EQ(Tint(setting().buttonSoundMusic), PopupSetting::COLOR_OFF) << "changed while shown";
}

TEST_F(PopupTest, TheOpenSettingsRedrawTheirButtonsOnlyWhenAStoredSettingChanges)
{
    BootScene(false);
    OpenSettings();
    engine::Text& notation = *setting().buttonNotation->gameObject().GetComponentInChildren<engine::Text>();
    engine::Image& music = *setting().buttonSoundMusic->gameObject().GetComponent<engine::Image>();
    // Marks left on what the panel would write again if it redrew itself every frame.
    notation.text = "untouched";
    music.color = engine::Color::Clear();
    for (int i = 0; i < 10; ++i) {
        engine->Frame(FRAME);
    }
    EXPECT_EQ(notation.text, "untouched");
    EXPECT_EQ(music.color, engine::Color::Clear());

    // Changed from elsewhere (the services panel above it, another screen): shown at the next frame.
    DisplaySettings::NextNotation();
    // One frame is enough for the panel to see that the stored notation differs from what it drew.
    engine->Frame(FRAME);
    EXPECT_EQ(notation.text, "Numbers: short to Qi");
    // Only the notation changed, yet the music tint is restored too: a change redraws the buttons
    // together.
    EXPECT_EQ(music.color, PopupSetting::COLOR_OFF);
}

TEST_F(PopupTest, TheMusicToggleAppliesAtOnce)
{
    BootScene(false);
    OpenSettings();
    SoundManager& sound = *game().soundManager();
    // The checks below name the menu track, so they mean something only if that is the current
    // music.
    ASSERT_EQ(sound.music(), SoundManager::e_Musics::Menu);
    ASSERT_TRUE(setting().buttonSoundMusic->Click());
    EXPECT_TRUE(DataManager::GetSoundMusic());
    EXPECT_EQ(Tint(setting().buttonSoundMusic), PopupSetting::COLOR_ON);
    EXPECT_TRUE(sound.audioSourceMusicMenu->isPlaying());
    EXPECT_FALSE(sound.audioSourceMusicMenu->mute());
    EXPECT_FLOAT_EQ(sound.audioSourceMusicMenu->time(), 0) << "from the beginning";
    // Muted or stopped will do, since the game track is unheard either way.
    EXPECT_TRUE(sound.audioSourceMusicGame->mute() || !sound.audioSourceMusicGame->isPlaying());

    ASSERT_TRUE(setting().buttonSoundMusic->Click());
    // Switching music off must stop both tracks; a muted track that still plays would fail here.
    EXPECT_FALSE(sound.audioSourceMusicMenu->isPlaying());
    EXPECT_FALSE(sound.audioSourceMusicGame->isPlaying());
}

TEST_F(PopupTest, TheDataPrivacyButtonOpensThePageOfTheBuildSettings)
{
    BootScene(true);
    OpenSettings();
    ASSERT_TRUE(setting().buttonDataPrivacy->Click());
    // Comparing the whole list also proves that the page opened once and nothing else did.
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{PRIVACY_URL});
}

TEST_F(PopupTest, WithoutAPrivacyPageTheButtonOpensNothingAndSaysSo)
{
    // A build whose configuration names no privacy page.
    engine::Resources::Register("BVConfigData", std::make_shared<engine::TextAsset>(
                                                    engine::TextAsset{"BVConfigData", R"({"DATA_PRIVACY_URL":""})"}));
    BootScene(false);
    // The replacement is needed only while the scene boots; removing it here keeps it from staying
    // registered for later tests.
    engine::Resources::Unregister("BVConfigData");
    OpenSettings();
    // Created before the click so that the message the click logs is captured.
    engine::LogCapture log;
    ASSERT_TRUE(setting().buttonDataPrivacy->Click());
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(log.Contains("no data privacy page"));
}

// Each answer of an import tells the player what became of the save; only one that replaced it,
// written or not yet, goes back to the menu to show it.
TEST_F(PopupTest, TheImportAsksFirstThenSaysWhatBecameOfTheSave)
{
    using Outcome = SaveBackup::Result::Outcome;
    // The last field tells whether the game must return to the menu. It is true for exactly the
    // two outcomes whose message says the save was imported.
    const struct {
        Outcome outcome;
        const char* told;
        bool toTheMenu;
    } cases[] = {
        {Outcome::Done, "The save was imported.", true},
        {Outcome::Unsaved, "The save was imported, but it cannot be written yet; the game keeps trying.", true},
        {Outcome::Refused, "This file cannot be used; your save is unchanged.", false},
        {Outcome::NotFound, "No backup was found beside the save.", false},
    };
    BootScene(false);
    ASSERT_TRUE(menu().bPlay->Click());
    engine->Frame(FRAME);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        int asked = 0;
        // Stands in for the real import and answers at once, inside the confirmation's callback.
        // It holds the loop's locals by reference, and the next pass replaces it.
        setting().onImportSave = [&](const std::function<void(const SaveBackup::Result&)>& done) {
            ++asked;
            done({c.outcome, c.outcome == Outcome::Done || c.outcome == Outcome::Unsaved, "log line"});
        };
        // An earlier case may have gone back to the menu, so the status is set to Playing each
        // time; otherwise Waiting could be left over.
        game().SetStatus(Game::Status::Playing);
        OpenSettings();
        ASSERT_TRUE(setting().buttonImportSave->Click());
        EXPECT_EQ(asked, 0) << "not before the player confirms";
        EXPECT_EQ(confirmation().textDescription->text, "Replace your progress with this backup?");
        EXPECT_FALSE(Shown(setting())) << "the settings make way for the question";
        confirmation().Confirm();
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(Shown(alert()));
        EXPECT_EQ(alert().text->text, c.told);
        // Compares two booleans, so it fails both when a needed return is missing and when a
        // refused import leaves the game.
        EXPECT_EQ(game().status() == Game::Status::Waiting, c.toTheMenu);
        // Hidden so that the next case sees an alert only if its own answer opens one.
        alert().Hide();
    }
}

TEST_F(PopupTest, TheMoreButtonRunsItsHookAndIsOfferedOnlyWithOne)
{
    BootScene(false);
    // Clears whatever hook the boot installed, so the button has nothing to run.
    setting().onMore = nullptr;
    OpenSettings();
    EXPECT_FALSE(setting().buttonMore->Click()) << "nothing to open";

    int opened = 0;
    setting().onMore = [&] { ++opened; };
    // Closed and opened again so that the panel is shown anew with the hook in place.
    setting().Hide();
    OpenSettings();
    ASSERT_TRUE(setting().buttonMore->Click());
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace Brevane::testing

namespace Brevane::testing {
namespace {

TEST_F(PopupTest, MoreOpensTheServicesSettingsPanelOfTheHub)
{
    BootScene(false);
    // The hook is not set in this test, so the click below depends on what the scene connected at
    // boot.
    GameUtils::SettingManager* panel = GameUtils::BVManager::instance->settingManager();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "hidden at load";
    OpenSettings();
    ASSERT_TRUE(setting().buttonMore->Click());
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
}

} // namespace
} // namespace Brevane::testing
