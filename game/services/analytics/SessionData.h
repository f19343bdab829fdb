#pragma once

#include "services/analytics/GameData.h"

#include <map>
#include <string>
#include <vector>

namespace Brevane::GameUtils {

/// One stretch of foreground use, as reported to the analytics backend.
struct SessionData {
    /// A random version-4 GUID, new for each session.
    std::string key;
    /// Games started minus games finished.
    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    /// Session length in milliseconds of game time; set when the session ends.
    int playtime = 0;
    /// Event name to count.
    std::map<std::string, int> events;
    /// One entry per started game, in start order.
    std::vector<GameData> games;
};

} // namespace Brevane::GameUtils
