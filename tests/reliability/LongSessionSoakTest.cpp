// A long scripted session on the largest field: the automation pipe plays its levels one after the
// other for SESSION_HOURS of game time, never asking for the sounds or the log, and the game's
// resident memory must stay flat. What the pipe keeps for its readers is bounded, so a script that
// reads rarely (or never) costs no more memory than one that reads every frame.
#include "LargestFieldSave.h"
#include "TempFolder.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using ringburst_support::ChildProcess;

// A sanitizer build plays about eight times slower.
#ifdef RINGBURST_SANITIZED
constexpr double SESSION_HOURS = 0.5;
#else
constexpr double SESSION_HOURS = 4;
#endif
// Game minutes of one `frames` command; the memory is sampled every SAMPLE_MINUTES.
constexpr int FRAMES_PER_STEP = 60 * 60;
constexpr int SAMPLE_MINUTES = 10;
// Game minutes before the first sample: the field grown, the allocator's pools settled.
constexpr int WARM_UP_MINUTES = 10;
// Growth allowed per hour of play, in kB.
constexpr double GROWTH_PER_HOUR_KB = 1024;
// What the resident size moves by with no growth at all: a sanitizer's allocator and shadow
// memory map and return whole regions (samples 464 kB apart in a 20-minute window that ended
// lower than it began), more than a short session's allowance; the plain allocator holds steady
// within a few hundred kB over four hours.
#ifdef RINGBURST_SANITIZED
constexpr double RESIDENT_NOISE_KB = 1024;
#else
constexpr double RESIDENT_NOISE_KB = 0;
#endif
// The game's status between levels.
constexpr int WAITING = 1;

TEST(Soak, HoursOfScriptedPlayOnTheLargestFieldKeepMemoryFlat)
{
    ringburst_bench::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // No quarantine of freed blocks in a sanitizer build: it holds freed memory up to its cap,
    // which would read as growth.
    const char* caller = std::getenv("ASAN_OPTIONS");
    ChildProcess game(
        {.args = {"--headless", "--automation", "--data-dir", folder.path().string(), "--seed", "5"},
         .pipeInput = true,
         .pipeOutput = true,
         .env = {std::string("ASAN_OPTIONS=") + (caller != nullptr ? caller : "") + ":quarantine_size_mb=0"}});
    ASSERT_TRUE(game.started());
    const auto send = [&](const json& request) { return json::parse(game.Exchange(request.dump()), nullptr, false); };
    for (const auto& [key, level] : ringburst_bench::LARGEST_FIELD) {
        ASSERT_EQ(send({{"cmd", "setpref"}, {"key", key}, {"int", level}}).value("ok", false), true) << key;
    }
    ASSERT_EQ(send({{"cmd", "restart"}}).value("ok", false), true);
    const json play = send({{"cmd", "find"}, {"name", "bPlay"}});
    ASSERT_TRUE(play.contains("paths") && play["paths"].size() == 1) << play.dump();
    const std::string playPath = play["paths"][0];

    std::vector<long> samples;
    int firstLevel = 0;
    int level = 0;
    const int minutes = static_cast<int>(SESSION_HOURS * 60);
    for (int minute = 1; minute <= minutes; ++minute) {
        ASSERT_EQ(send({{"cmd", "frames"}, {"n", FRAMES_PER_STEP}}).value("ok", false), true) << "minute " << minute;
        const json state = send({{"cmd", "state"}});
        ASSERT_TRUE(state.is_object()) << "minute " << minute;
        level = state.value("level", 0);
        firstLevel = firstLevel == 0 ? level : firstLevel;
        if (state.value("status", 0) == WAITING) {
            send({{"cmd", "click"}, {"path", playPath}});
        }
        if (minute >= WARM_UP_MINUTES && (minute - WARM_UP_MINUTES) % SAMPLE_MINUTES == 0) {
            samples.push_back(game.ResidentKb());
        }
    }
    EXPECT_EQ(send({{"cmd", "quit"}}).value("ok", false), true);
    EXPECT_EQ(game.Wait(), 0);

    std::ostringstream trace;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        trace << (WARM_UP_MINUTES + SAMPLE_MINUTES * static_cast<int>(i)) << " min: " << samples[i] << " kB\n";
    }
    // Levels were won and new ones begun all along, so every part of a level's life was repeated.
    EXPECT_GT(level - firstLevel, 10) << trace.str();
    ASSERT_GE(samples.size(), 2u);
    EXPECT_GT(samples.front(), 0);
    const double hours = static_cast<double>(SAMPLE_MINUTES * (samples.size() - 1)) / 60;
    long highest = 0;
    for (const long kb : samples) {
        highest = std::max(highest, kb);
    }
    EXPECT_LE(static_cast<double>(highest - samples.front()), GROWTH_PER_HOUR_KB * hours + RESIDENT_NOISE_KB)
        << trace.str();
    std::cout << "levels " << firstLevel << " to " << level << " in " << SESSION_HOURS << " h of game time\n"
              << trace.str();
}

} // namespace
