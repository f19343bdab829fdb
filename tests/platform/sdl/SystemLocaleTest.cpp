/*
 * Checks the two steps from the environment to a language name: picking the locale from three
 * variables, and turning a locale string into an English name. The second step is tested with
 * plain strings. The first needs a fixture that clears the variables and restores them, because
 * they belong to the whole process.
 */
#include "platform/sdl/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using platform::SystemLocale;

namespace {

TEST(SystemLocale, NamesTheLanguageOfALocaleInEnglish)
{
    // Encoding, modifier and letter case make no difference, so "DE_de" is still German. The
    // region decides for Chinese: CN is simplified, TW and HK are traditional, and no region gives
    // plain "Chinese". An empty locale is English, but a code not known is "Unknown".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"de_DE.UTF-8", "German"},
        {"uk_UA", "Ukrainian"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"en_GB.UTF-8", "English"},
        {"fr_CA.ISO-8859-1", "French"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "Serbo-Croatian"},
        {"he_IL.UTF-8", "Hebrew"},
        {"id_ID", "Indonesian"},
        {"ca_ES.UTF-8@valencia", "Catalan"},
        {"zh_CN.UTF-8", "Chinese simplified"},
        {"zh_TW.UTF-8", "Chinese traditional"},
        {"zh_HK", "Chinese traditional"},
        {"zh", "Chinese"},
        {"DE_de", "German"},
        {"xx_YY.UTF-8", "Unknown"},
        {"tlh", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        EXPECT_EQ(SystemLocale::LanguageName(locale), name) << locale;
    }
}

// Sets the locale variables for one test and puts the previous values back.
class LocaleVariables : public ::testing::Test {
protected:
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleVariables()
    {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // Copied before unsetenv, which may invalidate the pointer from getenv. An empty
            // optional means the variable was not set, which differs from set but empty.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleVariables() override
    {
        // `saved` was filled in the order of NAMES, so the same index fits both.
        for (std::size_t i = 0; i < std::size(NAMES); ++i) {
            if (saved[i]) {
                setenv(NAMES[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(NAMES[i]);
            }
        }
    }

    std::vector<std::optional<std::string>> saved;
};

// Variables are set from the weakest to the strongest and the earlier ones stay set, so each step
// shows one overriding another.
TEST_F(LocaleVariables, LcAllWinsOverLcMessagesWhichWinsOverLang)
{
    EXPECT_EQ(SystemLocale::MessagesLocale(), "");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLocale::MessagesLocale(), "de_DE.UTF-8");
    setenv("LC_MESSAGES", "uk_UA.UTF-8", 1);
    EXPECT_EQ(SystemLocale::MessagesLocale(), "uk_UA.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLocale::MessagesLocale(), "fr_FR.UTF-8");
    // An empty variable counts as unset.
    setenv("LC_ALL", "", 1);
    // The empty LC_ALL falls back to LC_MESSAGES, the next in rank, and not straight to LANG.
    EXPECT_EQ(SystemLocale::MessagesLocale(), "uk_UA.UTF-8");
}

} // namespace
