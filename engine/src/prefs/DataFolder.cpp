/*
 * Picks the folder for the preferences, makes sure it exists and returns the path of the file
 * inside it. PrefsFile drives the work: it takes a snapshot of the environment, passes it to
 * Resolve, which touches no file, and then lets Create make the folder. An empty path travels back
 * through these steps as the sign of failure, so callers must test for it.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/Debug.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeOfUser()
{
    // The strings of `entry` live in this buffer, so the folder is returned as a copy.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

} // namespace

DataFolder::Environment DataFolder::Environment::OfProcess()
{
    Environment environment{.xdgDataHome = Variable("XDG_DATA_HOME"), .home = Variable("HOME")};
    if (environment.home.empty()) {
        environment.home = HomeOfUser();
    }
    return environment;
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& explicitFolder, const Environment& environment)
{
    if (!explicitFolder.empty()) {
        return explicitFolder;
    }
    // A relative XDG_DATA_HOME is invalid and is ignored.
    const std::filesystem::path xdg = environment.xdgDataHome;
    // An unset variable gives an empty path, which is not absolute and falls through to the home
    // folder too.
    if (xdg.is_absolute()) {
        return xdg / APP_FOLDER;
    }
    if (environment.home.empty()) {
        return {};
    }
    return std::filesystem::path(environment.home) / ".local" / "share" / APP_FOLDER;
}

bool DataFolder::Create(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    // mkdir makes one level at a time, so the path grows part by part: "/", "/home", "/home/u" and
    // so on. Levels that already exist answer EEXIST and keep their permissions.
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        if (part.empty()) {
            continue;
        }
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Debug::LogError("PlayerPrefs: cannot create the data folder \"" + partial.string() +
                            "\": " + std::strerror(errno));
            return false;
        }
    }
    std::error_code ec;
    // EEXIST is also the answer for a plain file of that name, so the result still has to be
    // checked.
    if (!std::filesystem::is_directory(folder, ec)) {
        Debug::LogError("PlayerPrefs: the data folder \"" + folder.string() + "\" is not a folder");
        return false;
    }
    return true;
}

std::filesystem::path DataFolder::PrefsFile(const std::filesystem::path& explicitFolder)
{
    const std::filesystem::path folder = Resolve(explicitFolder, Environment::OfProcess());
    if (folder.empty()) {
        Debug::LogError("PlayerPrefs: no data folder: neither XDG_DATA_HOME nor a home folder is known");
        return {};
    }
    if (!Create(folder)) {
        return {};
    }
    return folder / PREFS_FILE;
}

} // namespace engine
