#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Where the player's saves live.
///
/// An explicit folder (the `--data-dir` option) wins; else `$XDG_DATA_HOME/ringburst`, when that
/// variable holds an absolute path; else `$HOME/.local/share/ringburst`. The preference database
/// is `prefs.db` in that folder.
class DataFolder {
public:
    static constexpr const char* APP_FOLDER = "ringburst";
    static constexpr const char* PREFS_FILE = "prefs.db";

    /// The variables the folder is resolved from; empty when unset.
    struct Environment {
        std::string xdgDataHome;
        std::string home;

        /// This process's variables; the home falls back to the user's entry in the system's user
        /// database when `HOME` is unset.
        [[nodiscard]] static Environment OfProcess();
    };

    /// The folder for `explicitFolder` (empty: none given) and `environment`; empty when no folder
    /// can be named (no explicit folder, no usable variable, no home).
    [[nodiscard]] static std::filesystem::path Resolve(const std::filesystem::path& explicitFolder,
                                                       const Environment& environment);
    /// Creates `folder` and its missing parents with mode 0700; an existing folder keeps its mode.
    /// Returns whether it is a folder afterwards; a failure is logged with the path.
    static bool Create(const std::filesystem::path& folder);
    /// The preference file in the folder resolved from this process's environment, with the folder
    /// created; empty (and logged) when there is no folder to put it in.
    [[nodiscard]] static std::filesystem::path PrefsFile(const std::filesystem::path& explicitFolder = {});
};

} // namespace engine
