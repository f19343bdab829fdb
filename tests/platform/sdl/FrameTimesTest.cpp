// How long a window's frames took, kept in constant memory.
#include "platform/sdl/FrameTimes.h"

#include <gtest/gtest.h>

namespace {

using platform::FrameTimes;

// FrameTimes takes and returns seconds; this factor lets the tests write milliseconds.
constexpr double MS = 0.001;

TEST(FrameTimes, MeanPercentileAndShareOverTheBudgetOfAMixOfFrames)
{
    FrameTimes times;
    // 97 frames of 5 ms, two of 20 ms and one of 40 ms (each in the middle of its bin).
    for (int i = 0; i < 97; ++i) {
        // Bins are 0.1 ms wide, so 5.05 lies in the middle of 5.0 to 5.1 and rounding cannot push
        // it into a neighbour.
        times.Add(5.05 * MS);
    }
    times.Add(20.05 * MS);
    times.Add(20.05 * MS);
    times.Add(40.05 * MS);
    EXPECT_EQ(times.count(), 100);
    EXPECT_NEAR(times.Mean(), (97 * 5.05 + 2 * 20.05 + 40.05) * MS / 100, 1e-9);
    EXPECT_NEAR(times.Percentile(0.97), 5.1 * MS, 1e-9) << "the upper edge of the 5 ms bin";
    // The 99th of 100 sorted frames is the second 20 ms one, whose bin ends at 20.1.
    EXPECT_NEAR(times.Percentile(0.99), 20.1 * MS, 1e-9);
    EXPECT_NEAR(times.Percentile(1.0), 40.05 * MS, 1e-9) << "capped by the longest frame";
    EXPECT_NEAR(times.max(), 40.05 * MS, 1e-12);
    // One frame at 60 Hz is about 16.7 ms, so the two 20 ms frames and the 40 ms one are over: 3
    // of 100.
    EXPECT_DOUBLE_EQ(times.ShareOver(FrameTimes::BUDGET_60_HZ), 0.03);
    EXPECT_DOUBLE_EQ(times.ShareOver(30 * MS), 0.01);
    EXPECT_DOUBLE_EQ(times.ShareOver(50 * MS), 0.0);
}

TEST(FrameTimes, FramesPastTheRangeStillCountInTheMeanTheMaximumAndTheShareOver)
{
    FrameTimes times;
    times.Add(2.0);
    times.Add(1 * MS);
    EXPECT_NEAR(times.Mean(), (2.0 + 1 * MS) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(times.max(), 2.0);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 2.0);
    EXPECT_DOUBLE_EQ(times.ShareOver(FrameTimes::BUDGET_60_HZ), 0.5);
    EXPECT_DOUBLE_EQ(times.ShareOver(1.0), 0.5) << "the last bin holds every longer frame";
}

TEST(FrameTimes, NoFramesAndNegativeTimesGiveZeroes)
{
    FrameTimes times;
    EXPECT_EQ(times.Mean(), 0.0);
    EXPECT_EQ(times.Percentile(0.99), 0.0);
    EXPECT_EQ(times.ShareOver(0.0), 0.0);
    // A negative time is counted as a frame but enters as 0, and 0 is not over a limit of 0.
    times.Add(-1.0);
    EXPECT_EQ(times.count(), 1);
    EXPECT_EQ(times.Mean(), 0.0);
    EXPECT_EQ(times.max(), 0.0);
    EXPECT_EQ(times.ShareOver(0.0), 0.0);
}

} // namespace
