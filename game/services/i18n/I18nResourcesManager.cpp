/*
 * Builds the language tables once from the registered text assets and answers lookups in them.
 * Awake parses each asset of the language folder, completes it from the fallback of the same code
 * and stores the result. The fallback alone does not make a language: without a valid table of its
 * own, a code is left out. The vector keeps the load order for I18nManager to cycle through, so a
 * lookup by code is a linear search.
 */
#include "services/i18n/I18nResourcesManager.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

namespace Brevane::GameUtils {

void I18nResourcesManager::Awake()
{
    BVBehaviour::Awake();
    // The folder table of the resource base's dictionary load, in registration order; the order
    // is the cycling order of the language button.
    const auto assets = engine::Resources::LoadAll<engine::TextAsset>(FOLDER);
    engine::Debug::Log(std::string("[") + FOLDER + "] : " + std::to_string(assets.size()) + " TextAsset load !");

    for (const auto& [code, asset] : assets) {
        std::optional<I18nTable> table = ParseTable(asset->text, std::string(FOLDER) + "/" + code);
        if (!table) {
            continue;
        }
        const std::string basePath = std::string(BASE_FOLDER) + "/" + code;
        if (const auto base = engine::Resources::Load<engine::TextAsset>(basePath)) {
            // The key's presence decides, not its text: an empty translation in the language's own
            // file also keeps the fallback out, and I18nManager::GetString then turns to English.
            if (std::optional<I18nTable> fallback = ParseTable(base->text, basePath)) {
                // `insert` never overwrites: the language's own table wins.
                table->insert(fallback->begin(), fallback->end());
            }
        }
        Store(code, std::move(*table));
    }
}

void I18nResourcesManager::Store(const std::string& code, I18nTable table)
{
    // Replacing in place keeps the code's position in the cycling order and keeps codes unique.
    for (auto& [storedCode, storedTable] : i18ns) {
        if (storedCode == code) {
            storedTable = std::move(table);
            return;
        }
    }
    i18ns.emplace_back(code, std::move(table));
}

std::optional<I18nTable> I18nResourcesManager::ParseTable(const std::string& text, const std::string& source)
{
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, so
    // one malformed file does not stop the other languages from loading.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Debug::LogError("[ JSON: " + source + " is not a JSON object of texts; skipped");
        return std::nullopt;
    }
    I18nTable table;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            engine::Debug::LogWarning("[ JSON: " + source + ": \"" + key + "\" is not a text; skipped");
            continue;
        }
        table[key] = value.get<std::string>();
    }
    return table;
}

// The pointer leads into `i18ns` and holds only until that vector changes; use it at once rather
// than keep it.
const I18nTable* I18nResourcesManager::GetStrings(const std::string& lang) const
{
    for (const auto& [code, table] : i18ns) {
        if (code == lang) {
            return &table;
        }
    }
    return nullptr;
}

// Unlike I18nManager::GetString, this returns an empty text as found and does not try English.
std::string I18nResourcesManager::GetString(const std::string& key, const std::string& lang) const
{
    const I18nTable* table = GetStrings(lang);
    if (table == nullptr) {
        return key;
    }
    const auto it = table->find(key);
    return it != table->end() ? it->second : key;
}

std::shared_ptr<engine::Sprite> I18nResourcesManager::GetSprite(const std::string& lang)
{
    return engine::Resources::Load<engine::Sprite>(SPRITES + lang);
}

} // namespace Brevane::GameUtils
