/*
 * Drives the language service through a small hub: choosing a language code, cycling through the
 * tables, translating texts and coping with broken tables. A test registers its tables first, then
 * calls `Hub`, then creates widgets or queries the service. Three values can differ and are
 * checked separately: the code stored in `data()`, the language `i18n()` reports, and the text a
 * widget currently shows.
 */
#include "LanguageFixture.h"

#include "engine/Template.h"

#include <string>
#include <vector>

using namespace services_test;

namespace {

// Matching ignores case and surrounding spaces, as " UKRAINIAN " giving "RU" shows. Several names
// may share a code, and an unlisted or empty name gives "EN".
TEST(SystemLanguageMap, GivesEachListedLanguageItsCodeAndEnglishToTheRest)
{
    const struct {
        const char* systemLanguage;
        const char* code;
    } cases[] = {
        {"Afrikaans", "AF"},
        {"Arabic", "AR"},
        {"Bulgarian", "BG"},
        {"Czech", "CS"},
        {"Danish", "DA"},
        {"German", "DE"},
        {"Greek", "EL"},
        {"English", "EN"},
        {"Unknown", "EN"},
        {"Klingon", "EN"},
        {"", "EN"},
        {"Spanish", "ES"},
        {"Basque", "ES"},
        {"Catalan", "ES"},
        {"Estonian", "ET"},
        {"Finnish", "FI"},
        {"Faroese", "FO"},
        {"French", "FR"},
        {"Hungarian", "HU"},
        {"Indonesian", "IN"},
        {"Icelandic", "IS"},
        {"Italian", "IT"},
        {"Hebrew", "IW"},
        {"Japanese", "JA"},
        {"Korean", "KO"},
        {"Lithuanian", "LT"},
        {"Latvian", "LV"},
        {"Dutch", "NL"},
        {"Norwegian", "NO"},
        {"Polish", "PL"},
        {"Portuguese", "PT"},
        {"Romanian", "RO"},
        {"Russian", "RU"},
        {"Belarusian", "RU"},
        {"Ukrainian", "RU"},
        {"Serbo-Croatian", "SH"},
        {"SerboCroatian", "SH"},
        {"Slovak", "SK"},
        {"Slovenian", "SL"},
        {"Swedish", "SV"},
        {"Thai", "TH"},
        {"Turkish", "TR"},
        {"Vietnamese", "VI"},
        {"Chinese", "ZH"},
        {"ChineseSimplified", "ZH"},
        {"Chinese traditional", "ZH"},
        {"german", "DE"},
        {" UKRAINIAN ", "RU"},
    };
    for (const auto& c : cases) {
        // The quotes in the message make an empty name or outer spaces visible when a case fails.
        EXPECT_EQ(I18nManager::CodeOfSystemLanguage(c.systemLanguage), c.code) << '"' << c.systemLanguage << '"';
    }
}

TEST_F(LanguageTest, TheFirstRunStoresTheSystemLanguageEvenWithoutItsTable)
{
    const struct {
        const char* systemLanguage;
        std::vector<const char*> tables;
        const char* stored;
        const char* language;
        const char* shown;
    } cases[] = {
        {"Ukrainian", {"EN", "RU"}, "RU", "RU", "Играть"},
        // No German table: the code stays stored, the flag and the texts fall back to English.
        {"German", {"EN"}, "DE", "EN", "Play now"},
        // Neither the stored language nor English has a table: widgets show their keys.
        {"Unknown", {"FR"}, "EN", "EN", "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemLanguage);
        // Each case needs an empty store. Otherwise the code stored by the first case would count
        // as a saved choice and the next system language would be ignored.
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        for (const char* code : c.tables) {
            AddText(std::string("I18n/") + code, std::string(code) == "RU"   ? R"({"Play": "Играть"})"
                                                 : std::string(code) == "EN" ? R"({"Play": "Play now"})"
                                                                             : R"({"Play": "Jouer"})");
        }
        // Set before the hub is built, since the language is chosen while the hub starts.
        platform.systemLanguage = c.systemLanguage;
        // Each case runs in an engine of its own, so its hub and widget do not meet those of the
        // next case.
        engine::Engine run(&platform);
        Hub();
        const engine::Text* widget = Widget("Play");

        EXPECT_EQ(data().GetLanguage(), c.stored);
        EXPECT_EQ(i18n().GetLanguage(), c.language);
        EXPECT_EQ(widget->text, c.shown);
        // The fixture clears tables only between tests, so each case removes its own. If EN stayed
        // registered, the third case would show "Play now" instead of the key "Play".
        for (const char* code : c.tables) {
            engine::Resources::Unregister(std::string("I18n/") + code);
        }
    }
}

TEST_F(LanguageTest, AStoredLanguageOutlivesAChangeOfSystemLanguage)
{
    AddText("I18n/EN", "{}");
    AddText("I18n/FR", R"({"Play": "Jouer"})");
    // The saved code is in place before the hub starts, so this is not a first run and the German
    // system language is not consulted.
    engine::PlayerPrefs::SetString("LANGUAGE1", "FR");
    platform.systemLanguage = "German";
    Hub();

    EXPECT_EQ(data().GetLanguage(), "FR");
    EXPECT_EQ(Widget("Play")->text, "Jouer");
}

TEST_F(LanguageTest, CyclesThroughTheTablesInLoadOrderAndWraps)
{
    AddText("I18n/EN", R"({"Play": "Play"})");
    AddText("I18n/FR", R"({"Play": "Jouer"})");
    AddText("I18n/ES", R"({"Play": "Jugar"})");
    Hub();
    const struct {
        const char* stored;
        const char* next;
    } cases[] = {{"ES", "EN"}, {"EN", "FR"}, {"FR", "ES"}, {"DE", "EN"}};
    // Load order here is registration order, EN, FR, ES, not alphabetical order: EN leads to FR,
    // and ES, the last, wraps to EN. DE has no table, so the cycle begins at the first one. Each
    // case sets its own starting point and does not depend on the one before.
    for (const auto& c : cases) {
        i18n().SetLanguage(c.stored);
        i18n().NextLanguages();
        EXPECT_EQ(data().GetLanguage(), c.next) << "from " << c.stored;
    }
}

TEST_F(LanguageTest, CyclingRefreshesEveryWidgetBeforeTellingTheListeners)
{
    AddText("I18n/EN", R"({"Play": "Play", "Close": "Close"})");
    AddText("I18n/FR", R"({"Play": "Jouer", "Close": "Fermer"})");
    platform.systemLanguage = "English";
    Hub();
    const engine::Text* play = Widget("Play");
    const engine::Text* close = Widget("Close");
    std::vector<std::string> heard;
    // The listener reads both widgets at the moment it is called. If it ran after only the first
    // had been refreshed, it would record "Jouer/Close".
    i18n().onChange.AddListener([&] { heard.push_back(play->text + "/" + close->text); });

    i18n().NextLanguages();
    i18n().NextLanguages();

    EXPECT_EQ(heard, (std::vector<std::string>{"Jouer/Fermer", "Play/Close"}));
}

TEST_F(LanguageTest, SettingTheLanguageLeavesWidgetsAsTheyAreUntilTheNextCycle)
{
    AddText("I18n/EN", R"({"Play": "Play"})");
    AddText("I18n/FR", R"({"Play": "Jouer"})");
    AddText("I18n/ES", R"({"Play": "Jugar"})");
    Hub();
    const engine::Text* widget = Widget("Play");

    // The new code affects lookups at once, but no widget is refreshed.
    i18n().SetLanguage("FR");
    EXPECT_EQ(widget->text, "Play");
    EXPECT_EQ(i18n().GetString("Play"), "Jouer");
    // The cycle continues from the stored FR to ES, so the widget goes from "Play" to "Jugar" and
    // never shows "Jouer".
    i18n().NextLanguages();
    EXPECT_EQ(widget->text, "Jugar");
}

TEST_F(LanguageTest, CyclingWithoutAnyTableChangesNothing)
{
    platform.systemLanguage = "French";
    Hub();
    int heard = 0;
    i18n().onChange.AddListener([&] { ++heard; });

    i18n().NextLanguages();

    EXPECT_EQ(data().GetLanguage(), "FR");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(i18n().GetLanguage(), "EN");
}

TEST_F(LanguageTest, TheFallbackFileFillsOnlyTheKeysTheTableLacks)
{
    // The three keys cover the three outcomes: "Play" is in both files and the table wins,
    // "Vibration" is only in the fallback, and "Close" is present but empty in the table.
    AddText("I18n/FR", R"({"Play": "Jouer", "Close": ""})");
    AddText("I18nBase/FR", R"({"Play": "Lancer", "Vibration": "Vibreur", "Close": "Fermer"})");
    // A fallback without a table of its own is no language.
    AddText("I18nBase/IT", R"({"Play": "Gioca"})");
    engine::PlayerPrefs::SetString("LANGUAGE1", "FR");
    Hub();
    const I18nResourcesManager& tables = *i18n().i18NResourcesManager;

    EXPECT_EQ(i18n().GetString("Play"), "Jouer");
    EXPECT_EQ(i18n().GetString("Vibration"), "Vibreur");
    // An empty text is still the table's own entry: the key shows, not the fallback.
    EXPECT_EQ(i18n().GetString("Close"), "Close");
    // Asserted before the element is read, and proof that the IT fallback added no language.
    ASSERT_EQ(tables.i18ns.size(), 1u);
    EXPECT_EQ(tables.i18ns[0].first, "FR");
    EXPECT_EQ(tables.GetStrings("IT"), nullptr);
}

TEST_F(LanguageTest, AMissingLanguageKeyOrTextShowsTheKey)
{
    AddText("I18n/FR", R"({"Play": "Jouer", "Empty": ""})");
    Hub();
    const I18nResourcesManager& tables = *i18n().i18NResourcesManager;

    i18n().SetLanguage("FR");
    EXPECT_EQ(i18n().GetString("Play"), "Jouer");
    EXPECT_EQ(i18n().GetString("Missing"), "Missing");
    EXPECT_EQ(i18n().GetString("Empty"), "Empty");
    // The table layer returns an empty text unchanged; it is the manager's `GetString` that
    // replaces it with the key. A missing key already comes back as itself from the table layer.
    EXPECT_EQ(tables.GetString("Empty", "FR"), "");
    EXPECT_EQ(tables.GetString("Missing", "FR"), "Missing");

    // Translation follows the stored code, not the English stand-in of `GetLanguage()`.
    i18n().SetLanguage("IT");
    EXPECT_EQ(i18n().GetLanguage(), "EN");
    EXPECT_EQ(i18n().GetString("Play"), "Play");
    EXPECT_EQ(tables.GetString("Play", "IT"), "Play");
}

TEST_F(LanguageTest, AKeyTheLanguageLacksShowsTheEnglishTextWithItsArgumentsAndTheGamesName)
{
    AddText("I18n/EN",
            R"({"Wait {0} days": "Wait {0} days", "Only English": "Only English", "Name": "[GAME] {1}{0}"})");
    AddText("I18n/FR", R"({"Wait {0} days": "Encore {0} jours", "Only English": ""})");
    Hub();
    i18n().SetLanguage("FR");

    // `Translate` tries the current language first and then English, whereas `GetString` goes
    // straight to the key. The empty French text of "Only English" counts as missing.
    EXPECT_EQ(i18n().Translate("Wait {0} days", {"7"}), "Encore 7 jours");
    EXPECT_EQ(i18n().Translate("Only English"), "Only English");
    // French has no "Name", so the English "[GAME] {1}{0}" is used: the marker becomes the app's
    // name, {1} becomes "b" and {0} becomes "a".
    EXPECT_EQ(i18n().Translate("Name", {"a", "b"}), "ringburst ba");
    // An argument is never read as a placeholder; one without an argument stays as it is.
    EXPECT_EQ(I18nManager::Substitute("{0}{1}{2}", {"{1}", "x"}), "{1}x{2}");
    // Nothing here can be filled: the first brace has no number, the second is not closed, and
    // {10} asks for an argument beyond the single one given.
    EXPECT_EQ(I18nManager::Substitute("{ {0 {10}", {"a"}), "{ {0 {10}");
}

TEST_F(LanguageTest, AWidgetGivenAKeyAndArgumentsFollowsTheNextLanguageChange)
{
    AddText("I18n/EN", R"({"In {0} s": "In {0} s"})");
    AddText("I18n/FR", R"({"In {0} s": "Dans {0} s"})");
    Hub();
    i18n().SetLanguage("EN");
    engine::Text* widget = Widget("");
    // The element keeps the key and the arguments, not just the finished text, so the later cycle
    // can build "Dans 5 s" from the same "5".
    I18nElement::Show(*widget, "In {0} s", {"5"});
    EXPECT_EQ(widget->text, "In 5 s");
    i18n().NextLanguages();
    EXPECT_EQ(widget->text, "Dans 5 s");

    // This text has no `I18nElement`. The language is French by now, yet it gets the key with its
    // argument filled in.
    auto* plain = engine::Engine::Current().scene().CreateRoot("plain")->AddComponent<engine::Text>();
    I18nElement::Show(*plain, "In {0} s", {"3"});
    EXPECT_EQ(plain->text, "In 3 s") << "a widget that is not self-translating shows the key";
}

TEST_F(LanguageTest, AMalformedTableIsLoggedAndSkippedAndABadMemberIsDropped)
{
    // The capture has to exist before `Hub`, because the tables are parsed and their errors logged
    // while the hub starts.
    engine::LogCapture log;
    AddText("I18n/EN", R"({"Play": "Play"})");
    // The inputs fail at different levels: FR is cut off, ES is valid JSON but an array, DE is an
    // object with two members that are not texts, and RU has a good table with a broken fallback.
    AddText("I18n/FR", R"({"Play": "Jouer",)");
    AddText("I18n/ES", R"(["Jugar"])");
    AddText("I18n/DE", R"({"Play": 3, "Close": "Schließen", "Menu": {"x": "y"}})");
    AddText("I18n/RU", R"({"Play": "Играть"})");
    AddText("I18nBase/RU", "not json");
    Hub();
    const I18nResourcesManager& tables = *i18n().i18NResourcesManager;

    EXPECT_EQ(tables.GetStrings("FR"), nullptr);
    EXPECT_EQ(tables.GetStrings("ES"), nullptr);
    EXPECT_TRUE(log.Contains("[ JSON: I18n/FR is not a JSON object of texts; skipped"));
    EXPECT_TRUE(log.Contains("[ JSON: I18n/ES is not a JSON object of texts; skipped"));

    ASSERT_NE(tables.GetStrings("DE"), nullptr);
    // Comparing the whole table shows that both bad members are gone and that the good one beside
    // them survived.
    EXPECT_EQ(*tables.GetStrings("DE"), (I18nTable{{"Close", "Schließen"}}));
    EXPECT_TRUE(log.Contains("[ JSON: I18n/DE: \"Play\" is not a text; skipped"));
    EXPECT_TRUE(log.Contains("[ JSON: I18n/DE: \"Menu\" is not a text; skipped"));

    // A broken fallback leaves the language's own table in place.
    ASSERT_NE(tables.GetStrings("RU"), nullptr);
    EXPECT_EQ(tables.GetString("Play", "RU"), "Играть");
    EXPECT_TRUE(log.Contains("[ JSON: I18nBase/RU is not a JSON object of texts; skipped"));

    i18n().SetLanguage("FR");
    EXPECT_EQ(Widget("Play")->text, "Play");
}

TEST_F(LanguageTest, WidgetsTranslateAtCreationAndLeaveTheServiceWhenDestroyed)
{
    AddText("I18n/EN", R"({"Play": "Play"})");
    AddText("I18n/FR", R"({"Play": "Jouer"})");
    platform.systemLanguage = "French";
    Hub();
    engine::Text* early = Widget("Play");
    EXPECT_EQ(early->text, "Jouer");

    // FR is the last of the two tables, so this wraps to EN; a widget created afterwards starts in
    // English.
    i18n().NextLanguages();
    const engine::Text* late = Widget("Play");
    EXPECT_EQ(late->text, "Play");
    ASSERT_NE(early->gameObject().GetComponent<I18nElement>(), nullptr);
    // The key stays "Play" although the widget has shown "Jouer", which is what lets it be
    // translated again.
    EXPECT_EQ(early->gameObject().GetComponent<I18nElement>()->key(), "Play");

    // `early` must not be used after this. The frame lets the destruction complete before the next
    // cycle, which would otherwise still have the old widget to deal with.
    engine::Destroy(&early->gameObject());
    engine.Frame(0.1f);
    i18n().NextLanguages();
    EXPECT_EQ(late->text, "Jouer");
}

TEST_F(LanguageTest, AWidgetOutsideAHubKeepsItsOwnText)
{
    // A French text is registered on purpose, so the unchanged widget shows that translation needs
    // a hub and not just the asset.
    AddText("I18n/FR", R"({"Play": "Jouer"})");
    EXPECT_EQ(Widget("Play")->text, "Play");
}

} // namespace
