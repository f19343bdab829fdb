/*
 * Fixes the exact text and values Utils gives for coin amounts, plain numbers, locales, colours,
 * the time scale and computed coins. An amount passes through two shared settings on its way to
 * text: the notation, which DisplaySettings keeps in the save, and the locale, which Utils holds
 * until the next SetLocale call. Tests that need a particular combination therefore set both
 * before formatting, and several put the locale back at the end. The integer and floating-point
 * forms of DisplayNumber are checked separately, because only the integer one can keep every digit
 * of a large amount.
 */
#include "ProgressTest.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/DisplaySettings.h"
#include "progress/Utils.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brevane {
namespace {

class UtilsTest : public ProgressTest {};

// The narrow no-break space French puts between groups of digits, and the no-break space before
// its currency symbol.
const std::string NNBSP = "\u202f";
const std::string NBSP = "\u00a0";

TEST_F(UtilsTest, CoinAmountsShowInShortNotationWithTheSuffixChosenBeforeRounding)
{
    struct Case {
        std::uint64_t number;
        const char* plain;
        const char* currency;
    };
    // The suffix is picked from the unrounded number and is not revised afterwards. 999,999 is
    // below a million, so it is divided by a thousand to 999.999 and rounds to 1,000.0K, not 1.0M.
    // A tie rounds up, as 1,250 shows: 1.25 becomes 1.3K. Amounts below 1,000 have neither suffix
    // nor decimal.
    const Case cases[] = {
        {0, "0", "$0"},
        {999, "999", "$999"},
        {1000, "1.0K", "$1.0K"},
        {1500, "1.5K", "$1.5K"},
        {1250, "1.3K", "$1.3K"},
        {999999, "1,000.0K", "$1,000.0K"},
        {1000000, "1.0M", "$1.0M"},
        {2340000, "2.3M", "$2.3M"},
        {7000000000, "7.0B", "$7.0B"},
        {1000000000000, "1.0T", "$1.0T"},
        {999999999999999, "1,000.0T", "$1,000.0T"},
        // No suffix past T: the quotient grows.
        {1000000000000000, "1,000.0T", "$1,000.0T"},
        {500000000000000000, "500,000.0T", "$500,000.0T"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744.0T", "$18,446,744.0T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Utils::DisplayNumber(c.number, "N"), c.plain);
        EXPECT_EQ(Utils::DisplayNumber(c.number, "C"), c.currency);
    }
}

TEST_F(UtilsTest, TheLongerShortNotationGoesOnPastTWithQaAndQi)
{
    DisplaySettings::SetNotation(DisplaySettings::Notation::ShortToQi);
    struct Case {
        std::uint64_t number;
        const char* plain;
    };
    // The suffix is again chosen before rounding, so one coin short of 10^15 is still 1,000.0T and
    // the next coin makes it 1.0Qa. The largest amount is about 18.4 x 10^18, so no 64-bit amount
    // needs a suffix past Qi.
    const Case cases[] = {
        {999, "999"},
        {1500, "1.5K"},
        {1000000000000, "1.0T"},
        {999999999999999, "1,000.0T"},
        {1000000000000000, "1.0Qa"},
        {1000000000000000000, "1.0Qi"},
        {std::numeric_limits<std::uint64_t>::max(), "18.4Qi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Utils::DisplayNumber(c.number, "N"), c.plain);
    }
    EXPECT_EQ(Utils::DisplayNumber(std::numeric_limits<std::uint64_t>::max(), "C"), "$18.4Qi");
    // The literal is a double, so this goes through the other form of DisplayNumber.
    EXPECT_EQ(Utils::DisplayNumber(1e15, "N"), "1.0Qa") << "values follow it too";
}

// The notation's stored number is what an older save holds: the choices added later take new
// numbers and every earlier one reads as it did.
TEST_F(UtilsTest, EachNotationKeepsTheNumberTheSaveStoresForIt)
{
    using Notation = DisplaySettings::Notation;
    // ShortToQi has the highest stored number although it comes second when the player steps
    // through the choices. The stored number and the stepping order are separate, and only the
    // stepping order may be rearranged without changing what a save means.
    const std::pair<int, Notation> stored[] = {{0, Notation::Short},
                                               {1, Notation::Scientific},
                                               {2, Notation::Engineering},
                                               {3, Notation::Full},
                                               {4, Notation::ShortToQi}};
    for (const auto& [number, notation] : stored) {
        // The number is written straight into the preferences, past SetNotation. A round trip
        // through the setter would still pass if two notations had swapped numbers. The
        // preferences take the key with a "1" appended, while DataManager is given the bare key.
        engine::PlayerPrefs::SetInt(std::string(DisplaySettings::KEY_NOTATION) + "1", number);
        EXPECT_EQ(DisplaySettings::GetNotation(), notation) << number;
    }
    DisplaySettings::SetNotation(Notation::Short);
    std::vector<Notation> steps;
    // One step for each notation, starting from Short, visits the other choices and has to end on
    // Short again, which proves the wrap.
    for (std::size_t i = 0; i < DisplaySettings::NOTATIONS.size(); ++i) {
        steps.push_back(DisplaySettings::NextNotation());
    }
    EXPECT_THAT(steps, ::testing::ElementsAre(Notation::ShortToQi, Notation::Scientific, Notation::Engineering,
                                              Notation::Full, Notation::Short));
}

TEST_F(UtilsTest, EveryNotationWritesAmountsAsTheLocaleDoes)
{
    using Notation = DisplaySettings::Notation;
    // The fifth amount is 2^53 + 1, the first whole number a double cannot hold. If it went
    // through a double on the way, the full notation would end in 992 instead of 993.
    constexpr std::uint64_t NUMBERS[] = {
        0, 999, 1000, 1000000, (std::uint64_t{1} << 53) + 1, std::numeric_limits<std::uint64_t>::max()};
    // The two locales group digits with different invisible spaces, French with the narrow one and
    // Russian with the ordinary no-break space. Named strings keep the expected texts readable and
    // stop an editor from quietly turning them into plain spaces.
    const std::string FR_GROUP = NNBSP;
    const std::string RU_GROUP = NBSP;
    struct Case {
        const char* locale;
        Notation notation;
        std::array<std::string, 6> shown;
    };
    // Each row lists its texts in the order of NUMBERS. Scientific keeps one digit before the
    // decimal sign, while Engineering keeps the exponent a multiple of three, so the largest
    // amount is 1.84e19 in one and 18.4e18 in the other, both with three significant digits. Below
    // 1,000 the notations agree on the plain number.
    const Case cases[] = {
        {"en_US", Notation::Short, {"0", "999", "1.0K", "1.0M", "9,007.2T", "18,446,744.0T"}},
        {"en_US", Notation::ShortToQi, {"0", "999", "1.0K", "1.0M", "9.0Qa", "18.4Qi"}},
        {"en_US", Notation::Scientific, {"0", "999", "1.00e3", "1.00e6", "9.01e15", "1.84e19"}},
        {"en_US", Notation::Engineering, {"0", "999", "1.00e3", "1.00e6", "9.01e15", "18.4e18"}},
        {"en_US",
         Notation::Full,
         {"0", "999", "1,000", "1,000,000", "9,007,199,254,740,993", "18,446,744,073,709,551,615"}},
        {"fr_FR", Notation::ShortToQi, {"0", "999", "1,0K", "1,0M", "9,0Qa", "18,4Qi"}},
        {"fr_FR", Notation::Scientific, {"0", "999", "1,00e3", "1,00e6", "9,01e15", "1,84e19"}},
        {"fr_FR", Notation::Engineering, {"0", "999", "1,00e3", "1,00e6", "9,01e15", "18,4e18"}},
        {"fr_FR",
         Notation::Full,
         {"0", "999", "1" + FR_GROUP + "000", "1" + FR_GROUP + "000" + FR_GROUP + "000",
          "9" + FR_GROUP + "007" + FR_GROUP + "199" + FR_GROUP + "254" + FR_GROUP + "740" + FR_GROUP + "993",
          "18" + FR_GROUP + "446" + FR_GROUP + "744" + FR_GROUP + "073" + FR_GROUP + "709" + FR_GROUP + "551" +
              FR_GROUP + "615"}},
        {"ru_RU",
         Notation::Short,
         {"0", "999", "1,0K", "1,0M", "9" + RU_GROUP + "007,2T", "18" + RU_GROUP + "446" + RU_GROUP + "744,0T"}},
        {"ru_RU", Notation::Scientific, {"0", "999", "1,00e3", "1,00e6", "9,01e15", "1,84e19"}},
        {"ru_RU", Notation::Engineering, {"0", "999", "1,00e3", "1,00e6", "9,01e15", "18,4e18"}},
        {"ru_RU",
         Notation::Full,
         {"0", "999", "1" + RU_GROUP + "000", "1" + RU_GROUP + "000" + RU_GROUP + "000",
          "9" + RU_GROUP + "007" + RU_GROUP + "199" + RU_GROUP + "254" + RU_GROUP + "740" + RU_GROUP + "993",
          "18" + RU_GROUP + "446" + RU_GROUP + "744" + RU_GROUP + "073" + RU_GROUP + "709" + RU_GROUP + "551" +
              RU_GROUP + "615"}},
    };
    for (const Case& c : cases) {
        Utils::SetLocale(c.locale);
        DisplaySettings::SetNotation(c.notation);
        for (std::size_t i = 0; i < std::size(NUMBERS); ++i) {
            SCOPED_TRACE(std::string(c.locale) + " " + DisplaySettings::NotationLabel(c.notation) + " " +
                         std::to_string(NUMBERS[i]));
            EXPECT_EQ(Utils::DisplayNumber(NUMBERS[i], "N"), c.shown[i]);
        }
    }
    // The loop leaves the Russian locale behind, so the currency checks choose their own.
    Utils::SetLocale("en_US");
    DisplaySettings::SetNotation(Notation::Full);
    EXPECT_EQ(Utils::DisplayNumber(std::numeric_limits<std::uint64_t>::max(), "C"), "$18,446,744,073,709,551,615");
    DisplaySettings::SetNotation(Notation::Scientific);
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{1234567}, "C"), "$1.23e6");
    EXPECT_EQ(Utils::DisplayNumber(2.5e7, "N"), "2.50e7") << "values follow the notation too";
    Utils::SetLocale("fr_FR");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{1234567}, "C"), "1,23e6" + NBSP + "€");
    // An empty name takes the locale from the environment again, so the French choice does not
    // stay behind in Utils.
    Utils::SetLocale("");
}

TEST_F(UtilsTest, ACurrencySignTheFontCannotDrawIsWrittenAsTheCurrencysIsoCode)
{
    const std::string FULL_WIDTH_YEN = "\uffe5";
    engine::LogCapture log;
    Utils::SetLocale("ja_JP");
    // With no glyph hook installed there is nothing to ask about the font, and the symbol is kept.
    EXPECT_NE(Utils::FormatNumber(5, "C0").find(FULL_WIDTH_YEN), std::string::npos)
        << "without a font, as ICU writes it";

    // The interface font has the yen sign but not its full-width form, which Japanese uses.
    engine::Text::hasGlyph = [](char32_t c) { return c != U'\uffe5'; };
    // The locale is set again now that the hook is in place, so the check holds whether the symbol
    // is chosen here or at each formatting call.
    Utils::SetLocale("ja_JP");
    // Short, scientific and full amounts may build their currency text in different ways, so the
    // replacement is checked in each notation as well as in the plain C0 format.
    for (const auto notation : DisplaySettings::NOTATIONS) {
        DisplaySettings::SetNotation(notation);
        for (const std::string& shown :
             {Utils::FormatNumber(5, "C0"), Utils::DisplayNumber(std::uint64_t{1234567}, "C")}) {
            SCOPED_TRACE(shown);
            EXPECT_EQ(shown.find(FULL_WIDTH_YEN), std::string::npos);
            EXPECT_NE(shown.find("JPY"), std::string::npos);
        }
    }
    EXPECT_TRUE(log.Contains("[Utils] the font cannot draw the currency of ja_JP"));
    Utils::SetLocale("en_US");
    EXPECT_EQ(Utils::FormatNumber(5, "C0"), "$5") << "a drawable symbol stays";
    // The hook is shared by the whole process. It is cleared before the locale is set for the last
    // time, so no later formatting is judged by this pretended font.
    engine::Text::hasGlyph = nullptr;
    Utils::SetLocale("");
}

TEST_F(UtilsTest, ANotationOrTextSizeTheSaveDoesNotKnowReadsAsTheDefaultWithALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(DisplaySettings::GetNotation(), DisplaySettings::Notation::Short) << "the default";
    EXPECT_EQ(DisplaySettings::GetTextSize(), 100);
    // A setting that was not stored gives its default silently. Only a stored value outside the
    // known ones is worth a log line.
    EXPECT_TRUE(log.lines().empty());
    DataManager::SetInt(DisplaySettings::KEY_NOTATION, 9);
    DataManager::SetInt(DisplaySettings::KEY_TEXT_SIZE, 130);
    EXPECT_EQ(DisplaySettings::GetNotation(), DisplaySettings::Notation::Short);
    EXPECT_EQ(DisplaySettings::GetTextSize(), 100);
    EXPECT_TRUE(log.Contains("[Settings] unknown number notation 9 in the save; using the short one"));
    EXPECT_TRUE(log.Contains("[Settings] unknown text size 130 in the save; using 100"));
    // Stepping starts from the value as it was read, not as it was stored: the unknown 9 counts as
    // Short, whose successor is ShortToQi, and the unknown 130 counts as 100, which is followed by
    // 125.
    EXPECT_EQ(DisplaySettings::NextNotation(), DisplaySettings::Notation::ShortToQi);
    EXPECT_EQ(DisplaySettings::NextTextSize(), 125);
    EXPECT_EQ(DisplaySettings::NextTextSize(), 150);
    EXPECT_EQ(DisplaySettings::NextTextSize(), 100) << "wraps";
}

TEST_F(UtilsTest, ValuesShowInTheSameNotationComparedInDoublePrecision)
{
    struct Case {
        double number;
        const char* plain;
    };
    // The comparison with 1,000 uses the unrounded value, so 999.6 gets no suffix and then rounds
    // to the whole number 1,000, while exactly 1,000 becomes 1.0K. A negative value is below the
    // first threshold whatever its size, so -5,000 is written out with grouping.
    const Case cases[] = {
        {0, "0"},       {12.4, "12"},  {999.4, "999"}, {999.6, "1,000"},   {999.9999, "1,000"},
        {1000, "1.0K"}, {2e9, "2.0B"}, {5e7, "50.0M"}, {1e15, "1,000.0T"}, {-5000, "-5,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Utils::DisplayNumber(c.number, "N"), c.plain);
    }
    EXPECT_EQ(Utils::DisplayNumber(20000.0, "C"), "$20.0K");
    EXPECT_EQ(Utils::DisplayNumber(100.0, "C"), "$100");
}

TEST_F(UtilsTest, NumericFormatsGiveExactlyTheirDecimals)
{
    struct Case {
        double number;
        const char* format;
        const char* shown;
    };
    // 1234.5 and 1.25 are exact in binary, so they are true ties: rounding to even would give
    // 1,234 and $1.2, but the expected texts round away from zero. The empty format has no
    // grouping and no trailing zeros and stops at seven significant digits. That hides the noise
    // of a float widened to double, so two thirds reads 0.6666667.
    const Case cases[] = {
        {1234.5, "N0", "1,235"},
        {1234.56, "N1", "1,234.6"},
        {2, "N3", "2.000"},
        {1.9f, "N3", "1.900"},
        {0.0313792f, "N3", "0.031"},
        {1234567.5, "C0", "$1,234,568"},
        {1.25, "C1", "$1.3"},
        {10.25, "", "10.25"},
        {1.5f, "", "1.5"},
        {500, "", "500"},
        {1234567, "", "1234567"},
        {0.0313792f, "", "0.0313792"},
        {2.0f / 3.0f, "", "0.6666667"},
        {0, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.number));
        EXPECT_EQ(Utils::FormatNumber(c.number, c.format), c.shown);
    }
}

// Past 2^53 a double loses the last digits; a coin amount shown in full keeps every one.
TEST_F(UtilsTest, WholeCoinAmountsAreFormattedExactlyToTheLargestAmount)
{
    struct Case {
        std::uint64_t coins;
        const char* format;
        const char* locale;
        std::string shown;
    };
    // FormatInteger takes the amount as an integer, where FormatNumber takes a double.
    // 9007199254740993 is 2^53 + 1 and would lose its final 3 in the second.
    const Case cases[] = {
        {0, "C0", "en_US", "$0"},
        {9007199254740993u, "C0", "en_US", "$9,007,199,254,740,993"},
        {9007199254740993u, "N0", "en_US", "9,007,199,254,740,993"},
        {18446744073709551615u, "C0", "en_US", "$18,446,744,073,709,551,615"},
        {18446744073709551615u, "N0", "de_DE", "18.446.744.073.709.551.615"},
        {9007199254740993u, "C0", "fr_FR",
         "9" + NNBSP + "007" + NNBSP + "199" + NNBSP + "254" + NNBSP + "740" + NNBSP + "993" + NBSP + "€"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " " + c.format + " " + c.locale);
        Utils::SetLocale(c.locale);
        EXPECT_EQ(Utils::FormatInteger(c.coins, c.format), c.shown);
    }
    Utils::SetLocale("en_US");
}

TEST_F(UtilsTest, FormatsFollowTheChosenLocale)
{
    Utils::SetLocale("fr_FR");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999999}, "N"), "1" + NNBSP + "000,0K");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999}, "C"), "999" + NBSP + "€");
    // The short-notation letter belongs to the number, before a sign that follows it.
    const struct {
        const char* locale;
        double value;
        std::string shown;
    } shortCurrency[] = {
        {"fr_FR", 2000, "2,0" + NBSP + "K" + NBSP + "€"},
        {"fr_FR", 1.5e12, "1,5" + NBSP + "T" + NBSP + "€"},
        {"de_DE", 2500000, "2,5" + NBSP + "M" + NBSP + "€"},
        {"en_US", 2000, "$2.0K"},
        {"ja_JP", 3e9, "￥3.0B"},
    };
    // Where the currency sign follows the number, the letter is set off by a no-break space on
    // both sides. Where the sign leads, the letter joins the digits directly, as it also does in
    // amounts without currency.
    for (const auto& c : shortCurrency) {
        SCOPED_TRACE(c.locale);
        Utils::SetLocale(c.locale);
        // The values are whole and small enough to convert exactly, so the integer and the
        // floating-point form must give the same text.
        EXPECT_EQ(Utils::DisplayNumber(static_cast<std::uint64_t>(c.value), "C"), c.shown);
        EXPECT_EQ(Utils::DisplayNumber(c.value, "C"), c.shown);
    }
    Utils::SetLocale("fr_FR");
    EXPECT_EQ(Utils::FormatNumber(10.25, ""), "10,25");

    Utils::SetLocale("de_DE");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999999}, "N"), "1.000,0K");
    // This is two with three decimals. The comma is the German decimal sign here, not a thousands
    // separator.
    EXPECT_EQ(Utils::FormatNumber(2, "N3"), "2,000");

    Utils::SetLocale("en_US");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999999}, "N"), "1,000.0K");
}

// Sets the locale variables for its lifetime and puts the previous values back.
class LocaleEnvironment {
public:
    // A null pointer removes the variable, while an empty string sets it to empty. The two are
    // different states of the environment, and the cases need both.
    LocaleEnvironment(const char* all, const char* numeric, const char* lang)
    {
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }
    ~LocaleEnvironment()
    {
        // A variable that did not exist before is removed again instead of being left empty. Each
        // name was saved once, so the order of restoring does not matter.
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // A copy would restore the variables a second time when it ended, possibly over values set in
    // the meantime.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may no longer be valid after setenv or unsetenv.
        _saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    // The value is empty for a variable that was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(UtilsTest, TheLocaleComesFromLcAllThenLcNumericThenLang)
{
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        std::string shown;
    };
    // The first variable that is set and not empty decides, so the row with two empty strings
    // falls through to LANG. The encoding and the modifier after the @ play no part in the format.
    // C and POSIX count as a real choice: C in LC_ALL beats the German values behind it and gives
    // the US English form, which is also the result when nothing is set.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "1.000,0K"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "1.000,0K"},
        {"", "", "de_DE.UTF-8@euro", "1.000,0K"},
        {nullptr, nullptr, "fr_FR", "1" + NNBSP + "000,0K"},
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", "1,000.0K"},
        {"POSIX", nullptr, nullptr, "1,000.0K"},
        {"C.UTF-8", nullptr, nullptr, "1,000.0K"},
        {nullptr, nullptr, nullptr, "1,000.0K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " / " + (c.numeric ? c.numeric : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        // The variables must be in place before SetLocale reads them, and they are put back at the
        // end of each round, so no case sees the values of the one before.
        LocaleEnvironment environment(c.all, c.numeric, c.lang);
        Utils::SetLocale("");
        EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999999}, "N"), c.shown);
    }
}

TEST_F(UtilsTest, ALocaleWithoutNumberDataFallsBackToUsEnglishWithAWarning)
{
    engine::LogCapture log;
    Utils::SetLocale("xx_YY");
    EXPECT_EQ(Utils::DisplayNumber(std::uint64_t{999999}, "C"), "$1,000.0K");
    // The warning has to name the locale that was asked for, not the one used in its place.
    EXPECT_TRUE(log.Contains("xx_YY"));
}

TEST_F(UtilsTest, ColourTextsParseAsSixHexDigitsOrGiveAllZeros)
{
    struct Case {
        const char* text;
        engine::Color color;
    };
    const engine::Color zero{0, 0, 0, 0};
    // The channels are the hex pairs divided by 255: ab is 171 and 26 is 38. A parsed colour has
    // alpha 1 and a rejected text alpha 0, which keeps a valid black apart from a failure. The
    // last text has the right length, but a number parser that skips leading blanks would accept
    // it.
    const Case cases[] = {
        {"#ffab26", {1, 171 / 255.0f, 38 / 255.0f, 1}},
        {"#FFAB26", {1, 171 / 255.0f, 38 / 255.0f, 1}},
        {"#000000", {0, 0, 0, 1}},
        {"#1abc9c", {26 / 255.0f, 188 / 255.0f, 156 / 255.0f, 1}},
        {"", zero},
        {"ffab26", zero},
        {"#ffab2", zero},
        {"#ffab261", zero},
        {"#ffab2g", zero},
        {"#ffab26 ", zero},
        {"# ffab2", zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::Color parsed = Utils::StringToColor(c.text);
        EXPECT_FLOAT_EQ(parsed.r, c.color.r);
        EXPECT_FLOAT_EQ(parsed.g, c.color.g);
        EXPECT_FLOAT_EQ(parsed.b, c.color.b);
        EXPECT_FLOAT_EQ(parsed.a, c.color.a);
    }
}

TEST_F(UtilsTest, ThePaletteHoldsSevenOpaqueColoursInOrder)
{
    EXPECT_THAT(Utils::colors,
                ::testing::ElementsAre("#1abc9c", "#f1c40f", "#2ecc71", "#e67e22", "#3498db", "#e74c3c", "#9b59b6"));
    // A mistyped entry would parse to all zeros, so an alpha of 1 shows that each text is a valid
    // colour.
    for (std::string_view text : Utils::colors) {
        EXPECT_EQ(Utils::StringToColor(text).a, 1) << text;
    }
}

TEST_F(UtilsTest, SlowMotionScalesGameTimeAndThePhysicsStepTogether)
{
    // Starting from a full stop matters for the next step. The physics step must be worked out
    // from its normal 0.02 s, as 0.02 x 0.5 = 0.01. Scaling the current step instead would leave
    // it stuck at zero.
    Utils::SlowMotion(0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0);
    // A tenth of a second of real time passes, yet the game clock stays at zero.
    engine.Frame(0.1f);
    EXPECT_EQ(engine::Time::time(), 0);

    Utils::SlowMotion(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);

    Utils::SlowMotion(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(UtilsTest, ComputedAmountsBecomeCoinsByTruncationWithinTheRange)
{
    struct Case {
        double amount;
        std::uint64_t coins;
    };
    // Converting a double outside the target range is undefined in C++, so the limits are checked
    // on both sides. Negative amounts and NaN give 0. 1e19 is too large for a signed 64-bit
    // integer but fits an unsigned one. 18446744073709551616 is 2^64, one past the largest amount,
    // and is held at that amount, as is infinity.
    const Case cases[] = {
        {2.9, 2},
        {0.5, 0},
        {-3, 0},
        {std::nan(""), 0},
        {1e19, 10000000000000000000ull},
        {18446744073709551616.0, std::numeric_limits<std::uint64_t>::max()},
        {INFINITY, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Utils::ToCoins(c.amount), c.coins);
    }
}

} // namespace
} // namespace Brevane
