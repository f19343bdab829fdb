/*
 * Turns POSIX locale settings into English language names. `MessagesLocale` picks the locale
 * string from the environment, and `LanguageName` lower-cases it, cuts it into language, region
 * and modifier, and looks the language up. The two share no state; an empty result from the first
 * is valid input to the second and reads as English.
 */
#include "platform/sdl/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace platform {
namespace {

// ISO 639 codes (two letters, and the older codes some systems still use) and their English names.
constexpr std::pair<std::string_view, std::string_view> LANGUAGES[] = {
    {"af", "Afrikaans"},      {"ar", "Arabic"},         {"be", "Belarusian"},     {"bg", "Bulgarian"},
    {"bs", "Serbo-Croatian"}, {"ca", "Catalan"},        {"cs", "Czech"},          {"da", "Danish"},
    {"de", "German"},         {"el", "Greek"},          {"en", "English"},        {"es", "Spanish"},
    {"et", "Estonian"},       {"eu", "Basque"},         {"fi", "Finnish"},        {"fo", "Faroese"},
    {"fr", "French"},         {"he", "Hebrew"},         {"hi", "Hindi"},          {"hr", "Serbo-Croatian"},
    {"hu", "Hungarian"},      {"id", "Indonesian"},     {"in", "Indonesian"},     {"is", "Icelandic"},
    {"it", "Italian"},        {"iw", "Hebrew"},         {"ja", "Japanese"},       {"ko", "Korean"},
    {"lt", "Lithuanian"},     {"lv", "Latvian"},        {"nb", "Norwegian"},      {"nl", "Dutch"},
    {"nn", "Norwegian"},      {"no", "Norwegian"},      {"pl", "Polish"},         {"pt", "Portuguese"},
    {"ro", "Romanian"},       {"ru", "Russian"},        {"sh", "Serbo-Croatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},      {"sr", "Serbo-Croatian"}, {"sv", "Swedish"},        {"th", "Thai"},
    {"tr", "Turkish"},        {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The `unsigned char` parameter matters: `tolower` is undefined for negative values, which
    // plain `char` can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Chinese is told apart by its script: simplified on the mainland and in Singapore, traditional
// in Taiwan, Hong Kong and Macao.
std::string ChineseName(std::string_view region, std::string_view modifier)
{
    // The traditional test runs first, so "zh_CN@hant" is traditional despite its mainland region.
    // With neither a known region nor a script modifier the plain name is returned.
    if (modifier == "hant" || region == "tw" || region == "hk" || region == "mo") {
        return "Chinese traditional";
    }
    if (modifier == "hans" || region == "cn" || region == "sg") {
        return "Chinese simplified";
    }
    return "Chinese";
}

} // namespace

std::string SystemLocale::LanguageName(std::string_view locale)
{
    // language[_REGION][.codeset][@modifier]
    const std::string name = Lower(locale);
    // The views below point into `name`, so it must stay alive and unchanged until the return.
    const std::string_view view = name;
    const std::size_t languageEnd = view.find_first_of("_.@-");
    const std::string_view language = view.substr(0, languageEnd);
    // "C.UTF-8" is cut at the dot to "c" and so counts as English, as does an empty locale.
    if (language.empty() || language == "c" || language == "posix") {
        return "English";
    }
    std::string_view region;
    // Only "_" or "-" introduces a region: "pt_BR.UTF-8" gives "br", while "sr@latin" has none.
    if (languageEnd != std::string_view::npos && (view[languageEnd] == '_' || view[languageEnd] == '-')) {
        region = view.substr(languageEnd + 1);
        region = region.substr(0, region.find_first_of(".@"));
    }
    const std::size_t at = view.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : view.substr(at + 1);
    // Chinese has no row in the table, so it must be handled before the lookup or it would come
    // out as "Unknown".
    if (language == "zh") {
        return ChineseName(region, modifier);
    }
    const auto* it = std::find_if(std::begin(LANGUAGES), std::end(LANGUAGES),
                                  [language](const auto& entry) { return entry.first == language; });
    return it != std::end(LANGUAGES) ? std::string(it->second) : "Unknown";
}

std::string SystemLocale::MessagesLocale()
{
    // POSIX order of precedence. A variable that is set but empty counts as unset, so an empty
    // LC_ALL lets LANG decide.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

} // namespace platform
