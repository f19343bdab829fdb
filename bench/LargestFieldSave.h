#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ringburst_bench {

/// Stored levels of the largest field (keys of the save's first slot): arena 30, every upgrade at
/// its top level, the consent already answered. Given to the game with the automation pipe's
/// `setpref`, they make a save that starts on that field.
inline const std::vector<std::pair<std::string, int>> LARGEST_FIELD = {
    {"AREA-SIZE1", 30},    {"BALLS-NB1", 101},      {"BALLSRED-NB1", 11},  {"ROCKET-NB1", 4},
    {"DIAMOND-NB1", 151},  {"ROTATION-SPEED1", 99}, {"BALLS-SPAWN1", 82},  {"AREA-SPEED1", 361},
    {"BALLS-SPEED1", 101}, {"BLOCKS-HEALTH1", 500}, {"GDPR_VALIDATE1", 1},
};

} // namespace ringburst_bench
