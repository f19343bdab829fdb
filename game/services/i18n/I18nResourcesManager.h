#pragma once

#include "services/hub/BVBehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Brevane::GameUtils {

/// One language's texts: text key (the widget's own scene text) → translated text.
using I18nTable = std::unordered_map<std::string, std::string>;

/// The language tables, loaded once at creation from the text assets of the folder "I18n" (one
/// per language, named after its code: "I18n/FR"), each completed by its optional fallback
/// "I18nBase/" + code, which only fills keys the table lacks.
///
/// A table or fallback that is not a JSON object is logged and skipped, so that language shows
/// its keys; a member that is not a text is logged and skipped.
class I18nResourcesManager : public BVBehaviour {
public:
    static constexpr const char* FOLDER = "I18n";
    static constexpr const char* BASE_FOLDER = "I18nBase";
    /// Prefix of the flag sprites' paths; the language code follows.
    static constexpr const char* SPRITES = "Sprites/I18n/";

    /// The loaded languages in load order, code and table; a code appears at most once.
    std::vector<std::pair<std::string, I18nTable>> i18ns;

    /// The creation step: loads every table.
    void Awake() override;

    /// The table of `lang`, or null when it is not loaded.
    [[nodiscard]] const I18nTable* GetStrings(const std::string& lang) const;
    /// The text of `key` in `lang`, or `key` itself when the language or the key is missing.
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& lang) const;
    /// The flag of `lang`, or null.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetSprite(const std::string& lang);

    /// Reads `text` as a JSON object of texts; `source` names it in log lines. Null when it is not
    /// a JSON object.
    [[nodiscard]] static std::optional<I18nTable> ParseTable(const std::string& text, const std::string& source);

private:
    /// Stores `table` under `code`, in place of an earlier table of that code.
    void Store(const std::string& code, I18nTable table);
};

} // namespace Brevane::GameUtils
