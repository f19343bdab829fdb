/*
 * Counts seconds down to a floor of 0 and formats them for display.
 */
#include "bonus/BoostClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevane {

float BoostClock::Countdown(float seconds, float delta) { return std::max(0.0f, seconds - delta); }

std::string BoostClock::Format(float seconds)
{
    // 125.7 s gives 2 minutes and rest 5, so "2:05"; without the floors "%.0f" would round.
    const float minutes = std::floor(seconds / 60);
    const float rest = std::floor(seconds - 60 * minutes);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f:%02.0f", minutes, rest);
    return text;
}

} // namespace Brevane
