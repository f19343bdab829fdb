/*
 * Runs the game headless as a child process on the given folder and sends it one `setpref` per
 * level, waiting for each answer before the next, then `quit`.
 */
#pragma once

#include "LargestFieldSave.h"
#include "support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ringburst_bench {

/// Writes the largest field's save, with `extra` levels over it, into `folder` through the game's
/// automation pipe; the error, or empty.
inline std::string WriteLargestFieldSave(const std::filesystem::path& folder,
                                         const std::vector<std::pair<std::string, int>>& extra = {})
{
    using nlohmann::json;
    ringburst_support::ChildProcess game({.args = {"--headless", "--automation", "--data-dir", folder.string()},
                                          .pipeInput = true,
                                          .pipeOutput = true,
                                          .env = {"SDL_AUDIODRIVER=dummy"}});
    std::vector<std::pair<std::string, int>> levels = LARGEST_FIELD;
    // Appended, not merged: a key in both lists is sent twice, so `extra` of {"AREA-SIZE1", 5}
    // sends 30 first and 5 last.
    levels.insert(levels.end(), extra.begin(), extra.end());
    for (const auto& [key, level] : levels) {
        // With exceptions off, a line that is not JSON parses to a discarded value, which fails
        // `is_object()` below and ends in the error return.
        const json answer =
            json::parse(game.Exchange(json{{"cmd", "setpref"}, {"key", key}, {"int", level}}.dump()), nullptr, false);
        if (!answer.is_object() || !answer.value("ok", false)) {
            return "the game refused the level of " + key;
        }
    }
    // The answer is ignored; the exit status decides.
    game.Exchange(json{{"cmd", "quit"}}.dump());
    return game.Wait() == 0 ? "" : "the game did not quit cleanly after making the save";
}

} // namespace ringburst_bench
