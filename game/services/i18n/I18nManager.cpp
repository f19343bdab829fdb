/*
 * Chooses and stores the current language and translates keys into it. The current code is kept in
 * the services store alone and read afresh for each lookup, so there is no second copy to keep in
 * step. A widget's text goes from its key through GetString and then Fill, which puts in the
 * arguments and the game's name. NextLanguages stores the new code, refreshes the registered
 * widgets and then raises onChange, so listeners run when the widgets are already up to date.
 * Without a resources manager, keys stand in for their translations.
 */
#include "services/i18n/I18nManager.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "services/ads/GdprManager.h"
#include "services/hub/BVManager.h"
#include "services/i18n/I18nElement.h"
#include "services/i18n/I18nResourcesManager.h"
#include "services/stores/BVDataManager.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Brevane::GameUtils {
namespace {

// Pairs a normalized system language name with the code to store. Several names may share a code,
// as russian and ukrainian share RU, so a code cannot be turned back into one name.
struct SystemLanguageCode {
    std::string_view name;
    const char* code;
};

// Names in lower case letters only, as `Normalized` gives them.
constexpr SystemLanguageCode SYSTEM_LANGUAGES[] = {
    {"afrikaans", "AF"},
    {"arabic", "AR"},
    {"bulgarian", "BG"},
    {"czech", "CS"},
    {"danish", "DA"},
    {"german", "DE"},
    {"greek", "EL"},
    {"english", "EN"},
    {"unknown", "EN"},
    {"spanish", "ES"},
    {"basque", "ES"},
    {"catalan", "ES"},
    {"estonian", "ET"},
    {"finnish", "FI"},
    {"faroese", "FO"},
    {"french", "FR"},
    {"hungarian", "HU"},
    {"indonesian", "IN"},
    {"icelandic", "IS"},
    {"italian", "IT"},
    {"hebrew", "IW"},
    {"japanese", "JA"},
    {"korean", "KO"},
    {"lithuanian", "LT"},
    {"latvian", "LV"},
    {"dutch", "NL"},
    {"norwegian", "NO"},
    {"polish", "PL"},
    {"portuguese", "PT"},
    {"romanian", "RO"},
    {"russian", "RU"},
    {"belarusian", "RU"},
    {"ukrainian", "RU"},
    {"serbocroatian", "SH"},
    {"slovak", "SK"},
    {"slovenian", "SL"},
    {"swedish", "SV"},
    {"thai", "TH"},
    {"turkish", "TR"},
    {"vietnamese", "VI"},
    {"chinese", "ZH"},
    {"chinesesimplified", "ZH"},
    {"chinesetraditional", "ZH"},
};

// Keeps ASCII letters only and lowers them without using the locale: "Chinese (Simplified)" and
// "ChineseSimplified" both become "chinesesimplified", the form the table is written in.
std::string Normalized(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            out += c;
        }
    }
    return out;
}

} // namespace

void I18nManager::Awake()
{
    BaseManager::Awake();
    InitLanguage();
}

// Where asserts are compiled out, a missing hub or store gives null, so callers still test the
// result: reads fall back to the default code and writes are dropped.
BVDataManager* I18nManager::data() const
{
    BVManager* hub = bvManager();
    BVDataManager* store = hub != nullptr ? hub->dataManager() : nullptr;
    assert(store != nullptr && "the language service needs the hub's services store");
    return store;
}

std::string I18nManager::StoredLanguage() const
{
    const BVDataManager* store = data();
    return store != nullptr ? store->GetLanguage() : DEFAULT_LANGUAGE;
}

std::string I18nManager::CodeOfSystemLanguage(std::string_view systemLanguage)
{
    const std::string name = Normalized(systemLanguage);
    for (const SystemLanguageCode& entry : SYSTEM_LANGUAGES) {
        if (entry.name == name) {
            return entry.code;
        }
    }
    return DEFAULT_LANGUAGE;
}

// A code already in the store is left alone, so a language picked with the button is not replaced
// by the device's own.
void I18nManager::InitLanguage()
{
    const BVDataManager* store = data();
    if (store == nullptr || store->HasLanguage()) {
        return;
    }
    store->SetLanguage(CodeOfSystemLanguage(engine::Engine::Current().platform().SystemLanguage()));
}

std::string I18nManager::GetString(const std::string& key) const
{
    if (i18NResourcesManager == nullptr) {
        return key;
    }
    // An empty translation counts as missing, so a half-filled table falls through to English
    // instead of blanking the widget. With EN stored the same table is searched twice, with the
    // same result.
    for (const std::string& lang : {StoredLanguage(), std::string(DEFAULT_LANGUAGE)}) {
        if (const I18nTable* table = i18NResourcesManager->GetStrings(lang)) {
            const auto found = table->find(key);
            if (found != table->end() && !found->second.empty()) {
                return found->second;
            }
        }
    }
    return key;
}

std::string I18nManager::Translate(const std::string& key, const std::vector<std::string>& arguments) const
{
    return Fill(GetString(key), arguments);
}

std::string I18nManager::Fill(const std::string& text, const std::vector<std::string>& arguments)
{
    // Arguments go in before the game's name, so a "[GAME]" inside an argument is replaced too.
    return GdprManager::NameTheGame(Substitute(text, arguments), engine::Engine::Current().platform().DisplayName());
}

std::string I18nManager::Substitute(const std::string& text, const std::vector<std::string>& arguments)
{
    std::string out;
    std::size_t at = 0;
    // One pass: an inserted argument is never read as a placeholder.
    while (at < text.size()) {
        const std::size_t close = text[at] == '{' ? text.find('}', at) : std::string::npos;
        std::size_t index = 0;
        // Accepts one or two characters between the braces: `close - at` is 2 for "{0}" and 3 for
        // "{12}", while "{}" and "{123}" stay plain text. The limit also keeps `index` from
        // overflowing.
        bool placeholder = close != std::string::npos && close > at + 1 && close - at <= 3;
        // Checks the digits while building the index: "{12}" takes it from 0 to 1 to 12. After a
        // non-digit the index is meaningless, but `placeholder` is then false and it is not used.
        for (std::size_t i = at + 1; placeholder && i < close; ++i) {
            placeholder = text[i] >= '0' && text[i] <= '9';
            index = index * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        // With two arguments "{2}" fails here: its opening brace is copied alone and the scan goes
        // on at the digit.
        if (placeholder && index < arguments.size()) {
            out += arguments[index];
            at = close + 1;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// May differ from the stored code: with KO stored but no table for it, this gives EN while the
// store keeps KO.
std::string I18nManager::GetLanguage() const
{
    std::string lang = StoredLanguage();
    if (i18NResourcesManager != nullptr && i18NResourcesManager->GetStrings(lang) != nullptr) {
        return lang;
    }
    return DEFAULT_LANGUAGE;
}

void I18nManager::SetLanguage(const std::string& lang)
{
    if (const BVDataManager* store = data()) {
        store->SetLanguage(lang);
    }
}

void I18nManager::NextLanguages()
{
    if (i18NResourcesManager == nullptr || i18NResourcesManager->i18ns.empty()) {
        return;
    }
    const auto& languages = i18NResourcesManager->i18ns;
    const std::string current = StoredLanguage();
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&current](const auto& language) { return language.first == current; });
    // Not found counts as the position before the first.
    const std::size_t position = found == languages.end() ? 0 : static_cast<std::size_t>(found - languages.begin()) + 1;
    // With three languages, the last one (index 2) gives position 3 and wraps to 0. The early
    // return for an empty list keeps the divisor above zero.
    const std::size_t next = position % languages.size();
    SetLanguage(languages[next].first);

    // The new code has to be stored by now, since UpdateText looks up the stored language. The
    // vector is walked directly, so a refresh must not register or unregister a widget.
    for (const engine::Ref<I18nElement>& element : _elements) {
        if (element) {
            element->UpdateText();
        }
    }
    onChange.Invoke();
}

std::shared_ptr<engine::Sprite> I18nManager::GetCurrentStrite() const
{
    return I18nResourcesManager::GetSprite(GetLanguage());
}

void I18nManager::AddElement(I18nElement* element)
{
    assert(element != nullptr);
    // Widgets destroyed without unregistering (at quit) read as empty: dropped here.
    std::erase_if(_elements, [](const engine::Ref<I18nElement>& e) { return !e; });
    if (element == nullptr || std::find(_elements.begin(), _elements.end(), element) != _elements.end()) {
        return;
    }
    _elements.emplace_back(element);
}

void I18nManager::DelElement(I18nElement* element)
{
    // Dead references go in the same sweep; an element that was not registered is simply not
    // found.
    std::erase_if(_elements, [element](const engine::Ref<I18nElement>& e) { return !e || e.get() == element; });
}

} // namespace Brevane::GameUtils
