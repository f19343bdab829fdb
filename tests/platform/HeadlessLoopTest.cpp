/*
 * Runs the engine without a window: a component asks the platform to quit from inside a frame,
 * which must end the loop, and the platform's date is the one the test has set.
 */
#include "platform/headless/HeadlessLoop.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

class QuitAfter : public engine::Component {
public:
    int frames = 0;
    void Update() override
    {
        if (++frames == 5) {
            engine::Engine::Current().platform().Quit();
        }
    }
};

TEST(HeadlessLoop, RunsChosenFrameDurationsUntilAskedToQuit)
{
    platform::HeadlessPlatform headless;
    engine::Engine engine(&headless);
    auto* quitter = engine.scene().CreateRoot("q")->AddComponent<QuitAfter>();
    platform::HeadlessLoop loop(engine);
    // The frame that asks to quit is itself counted, and 5 * 0.25 s gives the 1.25 s checked
    // below.
    EXPECT_EQ(loop.Run(100, 0.25f), 5);
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_FLOAT_EQ(engine::Time::time(), 1.25f);
}

TEST(HeadlessPlatform, TodayIsWhateverTheTestSets)
{
    platform::HeadlessPlatform headless;
    headless.SetToday({2026, 12, 23});
    EXPECT_EQ(headless.Today(), (engine::CalendarDate{2026, 12, 23}));
}

} // namespace
