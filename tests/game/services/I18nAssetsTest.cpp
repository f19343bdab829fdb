/*
 * Tests the path of language texts from JSON files on disk, through registered text assets, to the
 * tables the language service looks texts up in. One fixture writes small files to a scratch
 * folder to try odd folder contents; the other loads the shipped tables and checks that the
 * translations agree with each other. Assets must be registered before the hub is built. The base
 * fixture clears the registered language assets before and after a test, so the two groups do not
 * see each other's files.
 */
#include "LanguageFixture.h"

#include "services/i18n/I18nAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace services_test;

namespace {

// Keeps the order LoadAll gives, so callers can check the order as well as the names. The names
// come without the folder.
std::vector<std::string> Names(const char* folder)
{
    std::vector<std::string> names;
    for (const auto& [name, asset] : engine::Resources::LoadAll<engine::TextAsset>(folder)) {
        names.push_back(name);
    }
    return names;
}

/// A scratch assets folder, removed afterwards.
class LanguageFilesTest : public LanguageTest {
protected:
    LanguageFilesTest()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "ringburst-i18n-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~LanguageFilesTest() override { std::filesystem::remove_all(folder); }

    // Creates missing parent folders, so "I18n/Old/IT.json" works in an empty scratch folder.
    // Binary mode keeps the bytes as given, and the temporary stream closes the file before the
    // function returns.
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

// The count of 4 is three files from I18n plus one from I18nBase. The empty DE.json counts, as
// registering does not parse, while the .txt file and the JSON in a subfolder are passed over. The
// files are written out of order so that the sorted result means something.
TEST_F(LanguageFilesTest, RegistersTheJsonFilesOfBothFoldersInFileNameOrder)
{
    Write("I18n/FR.json", R"({"Play": "Jouer"})");
    Write("I18n/EN.json", R"({"Play": "Play"})");
    Write("I18n/DE.json", "");
    Write("I18n/README.txt", "not a language");
    Write("I18n/Old/IT.json", R"({"Play": "Gioca"})");
    Write("I18nBase/FR.json", R"({"Close": "Fermer"})");

    EXPECT_EQ(I18nAssets::RegisterFolder(folder), 4);

    EXPECT_EQ(Names("I18n"), (std::vector<std::string>{"DE", "EN", "FR"}));
    EXPECT_EQ(Names("I18nBase"), (std::vector<std::string>{"FR"}));
    const auto fr = engine::Resources::Load<engine::TextAsset>("I18n/FR");
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(fr->text, R"({"Play": "Jouer"})");
}

// One missing folder does not stop the other: I18nBase is absent here, yet EN.json is still
// registered.
TEST_F(LanguageFilesTest, AMissingFolderRegistersNothingAndSaysSo)
{
    engine::LogCapture log;
    Write("I18n/EN.json", "{}");

    EXPECT_EQ(I18nAssets::RegisterFolder(folder), 1);
    EXPECT_TRUE(log.Contains("[I18n] cannot list the language folder"));
    EXPECT_EQ(I18nAssets::RegisterFolder(folder / "nowhere"), 0);
}

TEST_F(LanguageFilesTest, AnEmptyLanguageFileShowsItsKeysAndTheOthersStillLoad)
{
    engine::LogCapture log;
    Write("I18n/DE.json", "");
    Write("I18n/FR.json", R"({"Play": "Jouer"})");
    I18nAssets::RegisterFolder(folder);
    // Stored before the hub is built, so that the language service starts with DE as the saved
    // choice.
    engine::PlayerPrefs::SetString("LANGUAGE1", "DE");
    Hub();

    EXPECT_EQ(Widget("Play")->text, "Play");
    EXPECT_TRUE(log.Contains("[ JSON: I18n/DE is not a JSON object of texts; skipped"));
    // DE gave no table, so the next language is FR.
    i18n().NextLanguages();
    EXPECT_EQ(data().GetLanguage(), "FR");
}

/// The shipped tables, loaded as the app loads them, the settings panel included.
class ShippedLanguagesTest : public LanguageTest {
protected:
    // This is done in SetUp because ASSERT macros return from the function, which a constructor
    // does not allow. A failure here also skips the test body. The 10 files are five languages in
    // two folders; a new language changes that count and the list of codes below.
    void SetUp() override
    {
        ASSERT_EQ(I18nAssets::RegisterFolder(RINGBURST_ASSETS_DIR), 10);
        Hub({}, {.panel = true});
    }

    // Goes through BVManager::instance, so it can be used only after Hub() has run.
    static const I18nResourcesManager& tables() { return *i18n().i18NResourcesManager; }

    // As a member it exists before SetUp runs, so it captures the warnings logged while the tables
    // load.
    engine::LogCapture log;
};

TEST_F(ShippedLanguagesTest, FiveLanguagesLoadCleanlyAndEachFallbackFillsAGap)
{
    std::vector<std::string> codes;
    for (const auto& [code, table] : tables().i18ns) {
        codes.push_back(code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"DE", "EN", "ES", "FR", "RU"}));
    for (const std::string& line : log.lines()) {
        EXPECT_FALSE(line.starts_with("[ JSON: ")) << line;
    }
    // Parses both files of a language again, separately, to compare them with the merged table. A
    // key present in both would make the fallback text dead, so the overlap must be empty, and
    // looking up a fallback key must give the fallback text.
    for (const std::string& code : codes) {
        const auto own =
            I18nResourcesManager::ParseTable(engine::Resources::Load<engine::TextAsset>("I18n/" + code)->text, code);
        const auto base = I18nResourcesManager::ParseTable(
            engine::Resources::Load<engine::TextAsset>("I18nBase/" + code)->text, code);
        ASSERT_TRUE(own && base) << code;
        EXPECT_FALSE(base->empty()) << code;
        for (const auto& [key, text] : *base) {
            EXPECT_EQ(own->count(key), 0u) << code << ": the fallback of \"" << key << "\" is never used";
            EXPECT_EQ(tables().GetString(key, code), text) << code;
        }
    }
}

// The English table serves as the reference list of keys, which works because its texts equal its
// keys.
TEST_F(ShippedLanguagesTest, EveryLanguageTranslatesEveryKeyKeepingItsPlaceholdersAndEdgeSpaces)
{
    const I18nTable* english = tables().GetStrings("EN");
    ASSERT_NE(english, nullptr);
    for (const auto& [key, text] : *english) {
        EXPECT_EQ(text, key) << "English shows its keys as they are";
    }
    for (const auto& [code, table] : tables().i18ns) {
        for (const auto& [key, unused] : *english) {
            const auto found = table.find(key);
            // Must be fatal: the next line dereferences the iterator.
            ASSERT_NE(found, table.end()) << code << " lacks \"" << key << '"';
            const std::string& text = found->second;
            EXPECT_FALSE(text.empty()) << code << ": " << key;
            // Texts are joined to numbers and to the app's name.
            EXPECT_EQ(text.starts_with(' '), key.starts_with(' ')) << code << ": \"" << key << '"';
            EXPECT_EQ(text.ends_with(' '), key.ends_with(' ')) << code << ": \"" << key << '"';
            EXPECT_EQ(text.find("[GAME]") != std::string::npos, key.find("[GAME]") != std::string::npos)
                << code << ": " << key;
            // Compares presence, not the number of uses: a text may repeat {0} when its key has it
            // once.
            for (const char* placeholder : {"{0}", "{1}"}) {
                EXPECT_EQ(text.find(placeholder) != std::string::npos, key.find(placeholder) != std::string::npos)
                    << code << ": " << key;
            }
        }
        // Every English key was found above, so equal sizes leave no room for extra keys.
        EXPECT_EQ(table.size(), english->size()) << code << " holds keys English does not";
    }
}

TEST_F(ShippedLanguagesTest, EveryLabelOfTheSettingsPanelIsAKey)
{
    const I18nTable* english = tables().GetStrings("EN");
    ASSERT_NE(english, nullptr);
    int labels = 0;
    for (const engine::Text* text :
         BVManager::instance->settingManager()->gameObject().GetComponentsInChildren<engine::Text>(true)) {
        // Texts without an I18nElement are not translated, so they need no key.
        if (text->gameObject().GetComponent<I18nElement>() != nullptr) {
            ++labels;
            EXPECT_EQ(english->count(text->text), 1u) << text->gameObject().Path() << ": " << text->text;
        }
    }
    // Without this the test would pass if the loop found no translated label at all.
    EXPECT_GT(labels, 0);
}

} // namespace
