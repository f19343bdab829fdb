/*
 * Checks the clock's two stateless helpers, one turning seconds into text and the other taking
 * elapsed time off what remains.
 */
#include "bonus/BoostClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Brevane {
namespace {

TEST(BoostClock, ReadsWholeMinutesAndTwoDigitSecondsTruncated)
{
    // Fractions are dropped and never rounded up: 59.5 stays at 0:59 and 61.99 at 1:01.
    const std::vector<std::pair<float, std::string>> cases = {
        {300, "5:00"}, {60, "1:00"},    {59.5f, "0:59"}, {61.99f, "1:01"},
        {9, "0:09"},   {0.99f, "0:00"}, {0, "0:00"},     {600, "10:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(BoostClock::Format(seconds), text) << seconds << " s";
    }
}

TEST(BoostClock, CountsDownToExactlyZeroAndStaysThere)
{
    EXPECT_FLOAT_EQ(BoostClock::Countdown(1, 0.25f), 0.75f);
    // 0.5 - 0.7 would be negative, so the result is held at 0.
    EXPECT_EQ(BoostClock::Countdown(0.5f, 0.7f), 0.0f);
    EXPECT_EQ(BoostClock::Countdown(0, 0.1f), 0.0f);
    EXPECT_EQ(BoostClock::Countdown(30, 0), 30.0f) << "no game time, no change";
}

} // namespace
} // namespace Brevane
