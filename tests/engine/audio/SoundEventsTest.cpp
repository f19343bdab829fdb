/*
 * Covers firing named sound events: unknown names, repeats within a frame, and separation between
 * engines. The calls name no engine, so each test creates one first; a newer engine takes over
 * until it is destroyed, then the earlier one's events are visible again.
 */
#include "engine/audio/SoundEvents.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

int CountLines(const LogCapture& log, const std::string& fragment)
{
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

TEST(SoundEvents, UnknownEventIsLoggedAndPlaysNothing)
{
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(SoundEvents::Fire("Boom", nullptr, true));
    EXPECT_TRUE(log.Contains("no event named \"Boom\""));

    SoundEvents::Register({"Boom", {}, 1});
    EXPECT_TRUE(SoundEvents::Contains("Boom"));
    EXPECT_TRUE(SoundEvents::Fire("Boom", nullptr, true));
    SoundEvents::Clear();
    EXPECT_FALSE(SoundEvents::Contains("Boom"));
}

TEST(SoundEvents, RepeatsWithinAFrameAreLoggedOnlyWhenAsked)
{
    Engine engine;
    SoundEvents::Register({"BlockBreak", {}, 1});
    LogCapture log;
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("BlockBreak", nullptr, true);
    // The first of the three fires is no repeat, so two lines are expected.
    EXPECT_EQ(CountLines(log, "\"BlockBreak\" fired again"), 2);

    engine.Frame(0.1f);
    // Without this, the two earlier lines would be counted again. The new frame makes the next
    // fire a first one, and the repeat after it passes false, so it stays unlogged.
    log.Clear();
    SoundEvents::Fire("BlockBreak", nullptr, true);
    SoundEvents::Fire("BlockBreak", nullptr, false);
    EXPECT_EQ(CountLines(log, "fired again"), 0);
}

TEST(SoundEvents, EachEngineHasItsOwnEvents)
{
    Engine first;
    SoundEvents::Register({"Win", {}, 1});
    {
        Engine second;
        EXPECT_FALSE(SoundEvents::Contains("Win"));
    }
    EXPECT_TRUE(SoundEvents::Contains("Win"));
}

} // namespace
