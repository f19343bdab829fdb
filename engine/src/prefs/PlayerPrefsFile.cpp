#include "engine/PlayerPrefs.h"

#include "engine/prefs/SqlitePrefsStore.h"

// The file-backed store lives apart from the rest of PlayerPrefs so that a build without SQLite
// (the browser's, whose front end brings its own store) leaves this file out.
namespace engine {

bool PlayerPrefs::OpenFile(const std::filesystem::path& file)
{
    if (file.empty()) {
        return false;
    }
    auto store = std::make_unique<SqlitePrefsStore>(file);
    const bool writing = store->writing();
    Use(std::move(store));
    return writing;
}

} // namespace engine
