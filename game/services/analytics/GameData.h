#pragma once

#include <string>

namespace Brevane::GameUtils {

/// One started game of a session report.
struct GameData {
    /// Level passed at the start.
    int level = 0;
    /// Score passed at the finish; 0 until then.
    float score = 0;
    /// "START" until finished, then "WIN" or "LOSE".
    std::string status = "START";
    /// Length in milliseconds of game time; 0 while running.
    int playtime = 0;
};

} // namespace Brevane::GameUtils
