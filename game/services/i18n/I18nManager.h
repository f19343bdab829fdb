#pragma once

#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"
#include "services/hub/BaseManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Brevane::GameUtils {

class BVDataManager;
class I18nElement;
class I18nResourcesManager;

/// The language service: the current language (the code stored under "LANGUAGE" in the services
/// store), translations of text keys, cycling through the loaded languages, and the live
/// self-translating widgets, refreshed when the language is cycled.
///
/// The language is chosen once per install from the device's system language; a code is stored
/// even when no table for it is loaded, and such a language shows every key as it is.
class I18nManager : public BaseManager {
public:
    /// Code of the language used when the stored one has no table.
    static constexpr const char* DEFAULT_LANGUAGE = "EN";

    /// The tables; set by the scene.
    I18nResourcesManager* i18NResourcesManager = nullptr;
    /// Raised after the language was cycled and every widget refreshed.
    engine::UIEvent<> onChange;

    /// The creation step: the hub is found, then the first language is chosen.
    void Awake() override;

    /// The translation of `key` in the stored language; when that language has no table, or its
    /// table has no text for the key, the English one; `key` itself when English has none either.
    [[nodiscard]] std::string GetString(const std::string& key) const;
    /// `GetString(key)` with "{0}", "{1}", ... replaced by `arguments` and "[GAME]" by the app's
    /// display name: the text a widget shows.
    [[nodiscard]] std::string Translate(const std::string& key, const std::vector<std::string>& arguments = {}) const;
    /// `text` as a widget shows it: "{0}", "{1}", ... replaced by `arguments` and "[GAME]" by the
    /// app's display name.
    [[nodiscard]] static std::string Fill(const std::string& text, const std::vector<std::string>& arguments);
    /// `text` with "{i}" replaced by `arguments[i]`; placeholders without an argument stay.
    [[nodiscard]] static std::string Substitute(const std::string& text, const std::vector<std::string>& arguments);
    /// The stored language's code when a table for it is loaded, otherwise "EN".
    [[nodiscard]] std::string GetLanguage() const;
    /// Stores `lang` as the current language; widgets are not refreshed.
    void SetLanguage(const std::string& lang);
    /// Switches to the loaded language after the stored one, wrapping to the first (a stored code
    /// without a table moves to the first), refreshes every widget, then raises `onChange`. Does
    /// nothing while no table is loaded.
    void NextLanguages();
    /// The flag of `GetLanguage()`, or null.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetCurrentStrite() const;

    /// Registers a widget to refresh on a language change; a second registration is ignored.
    void AddElement(I18nElement* element);
    void DelElement(I18nElement* element);

    /// On the first run (no stored language) stores the code of the device's system language.
    void InitLanguage();
    /// The code of a system language given by its English name ("Ukrainian" → "RU"); case, spaces
    /// and hyphens do not matter ("ChineseSimplified", "Chinese simplified"). "EN" for an unknown
    /// name.
    [[nodiscard]] static std::string CodeOfSystemLanguage(std::string_view systemLanguage);

private:
    [[nodiscard]] BVDataManager* data() const;
    /// The stored code, "EN" when there is no store.
    [[nodiscard]] std::string StoredLanguage() const;

    std::vector<engine::Ref<I18nElement>> _elements;
};

} // namespace Brevane::GameUtils
