/*
 * Turns the JSON files of two asset folders into registered text assets, which
 * I18nResourcesManager then finds by folder and code. Registration has to come before that
 * manager's Awake, because the tables are read there once. A folder or file that cannot be read is
 * logged and lowers the returned count without stopping the rest.
 */
#include "services/i18n/I18nAssets.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "services/i18n/I18nResourcesManager.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Brevane::GameUtils {
namespace {

int RegisterFiles(const std::filesystem::path& folder, const std::string& resourceFolder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The non-throwing forms throughout: a folder that cannot be listed is bad outside input.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        engine::Debug::LogWarning("[I18n] cannot list the language folder " + folder.string() + ": " + error.message());
    }
    // Directory iteration has no specified order; sorting makes the registration order, and with
    // it the language cycling order, the same on each run.
    std::sort(files.begin(), files.end());

    int registered = 0;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in.is_open()) {
            text << in.rdbuf();
        }
        if (!in.is_open() || in.bad()) {
            engine::Debug::LogWarning("[I18n] cannot read " + file.string() + "; skipped");
            continue;
        }
        const std::string name = file.stem().string();
        // The stem drops the extension and keeps the case: `FR.json` in the folder "I18n" becomes
        // "I18n/FR".
        engine::Resources::Register(resourceFolder + "/" + name,
                                    std::make_shared<engine::TextAsset>(engine::TextAsset{name, text.str()}));
        ++registered;
    }
    return registered;
}

} // namespace

int I18nAssets::RegisterFolder(const std::filesystem::path& assetsFolder)
{
    // The two calls may run in either order, which does no harm because their assets have
    // different prefixes.
    return RegisterFiles(assetsFolder / I18nResourcesManager::FOLDER, I18nResourcesManager::FOLDER) +
           RegisterFiles(assetsFolder / I18nResourcesManager::BASE_FOLDER, I18nResourcesManager::BASE_FOLDER);
}

} // namespace Brevane::GameUtils
