// The bot's aim and its play on the real game, headless.
#include "AutoplayBot.h"
#include "AutoplaySession.h"
#include "GameApp.h"
#include "VideoBot.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "field/Finger.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/DataManager.h"

#include <gtest/gtest.h>

namespace {

// FieldToScreen is tested as the inverse of Finger::ScreenToField: a point goes to a pixel and
// back with the same screen size, camera depth and rig height. A change to one projection without
// the other fails here.
TEST(AutoplayBotAim, MapsAFieldPointToThePixelTheTapMapsBack)
{
    struct Case {
        int width;
        int height;
        float cameraZ;
        float rigY;
        engine::Vector2 point;
    };
    // The cases vary one thing after another: a point straight ahead, a point off to the side,
    // another camera, then an odd screen size. With 467x1009 the centre lies at 233.5, 504.5, so
    // halving the size in whole numbers would shift the result.
    const Case cases[] = {
        {1080, 1920, -4.8f, 0.48f, {0, 0.48f}},
        {1080, 1920, -4.8f, 0.48f, {4.8f, 0.48f}},
        {466, 1008, -12, 1.5f, {-3, 2.5f}},
        {467, 1009, -30.5f, -2, {10.25f, -7}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 pixel = AutoplayBot::FieldToScreen(c.point, c.width, c.height, c.cameraZ, c.rigY);
        const engine::Vector2 back = Brevane::Finger::ScreenToField(pixel, c.width, c.height, c.cameraZ, c.rigY);
        EXPECT_NEAR(back.x, c.point.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(back.y, c.point.y, 1e-3f) << c.width << "x" << c.height;
    }
    // The screen's centre is the point straight ahead of the rig.
    const engine::Vector2 centre = AutoplayBot::FieldToScreen({0, 0.48f}, 1080, 1920, -4.8f, 0.48f);
    // Half of 1080 is 540 and half of 1920 is 960. The round trip alone would not notice an offset
    // that both projections share, so these pixels are fixed outright.
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
}

TEST(AutoplaySession, TheBotWinsTheFirstTenLevelsInBoundedGameTime)
{
    platform::HeadlessPlatform platform;
    // The date and the seed are both fixed, so the run does not depend on the day it is made.
    platform.SetToday({2024, 1, 1});
    GameApp app(platform, {.dataDir = {}, .memoryStore = true, .seed = 11, .configPath = {}, .configPatch = {}});
    engine::Screen::SetSize(466, 1008);
    app.Start();
    AutoplaySession session(app, ShopBot::Greedy());
    int won = 0;
    int lastLevel = 0;
    double lastTime = 0;
    // Ten minutes of game time is far more than ten small levels need.
    while (won < 10 && engine::Time::time() < 600) {
        // Step yields a value only for a frame in which a level ended, so most frames skip this
        // block and each entry counts as one win.
        if (const auto end = session.Step(1.0f / 20.0f)) {
            ++won;
            // lastLevel starts at 0, so the first win must be level 1 and no level may be repeated
            // or skipped.
            EXPECT_EQ(end->level, lastLevel + 1);
            EXPECT_GT(end->gameTime, lastTime);
            EXPECT_GT(end->blocksPerSecond, 0);
            lastLevel = end->level;
            lastTime = end->gameTime;
        }
    }
    EXPECT_EQ(won, 10) << "after " << engine::Time::time() << " s of game time";
    // The memory store starts at level 1, and ten wins move it on to 11.
    EXPECT_EQ(Brevane::DataManager::GetLevel(), 11);
    EXPECT_GT(session.bot().levelsBought(), 0) << "coins of ten levels buy at least one upgrade";
    EXPECT_GT(Brevane::DataManager::GetCoinsTotal(), 0u);
    app.Stop();
}

// A bot with videos on a started app whose simulated network follows `configPatch`.
class AutoplayVideos : public ::testing::Test {
protected:
    // Must run before PlayFor, which uses the session without a null check.
    void Start(const std::string& configPatch)
    {
        platform.SetToday({2024, 1, 1});
        app = std::make_unique<GameApp>(
            platform,
            GameApp::Options{
                .dataDir = {}, .memoryStore = true, .seed = 21, .configPath = {}, .configPatch = configPatch});
        engine::Screen::SetSize(466, 1008);
        app->Start();
        session = std::make_unique<AutoplaySession>(*app, ShopBot::Greedy(), true);
    }
    // Runs 1/20 s frames until `seconds` of game time have passed, or a frame budget four times
    // that long is spent (a video that never gives game time back).
    void PlayFor(double seconds)
    {
        // The time compared is the engine's clock, not the time since the call, so a second call
        // with the same number would run nothing. For 180 seconds the budget is 180 * 20 * 4 =
        // 14400 frames, where 3600 are enough if the clock never stops.
        for (int frame = 0; frame < seconds * 20 * 4 && engine::Time::time() < seconds; ++frame) {
            if (session->Step(1.0f / 20.0f)) {
                ++won;
            }
        }
    }
    void TearDown() override
    {
        // The session was built on a reference to the app, so it goes first. The null check covers
        // a test that ends before Start made an app.
        session.reset();
        if (app) {
            app->Stop();
        }
    }

    // Declared before the app, which is given a reference to it: members are destroyed in reverse
    // order, so the platform outlives the app.
    platform::HeadlessPlatform platform;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<AutoplaySession> session;
    int won = 0;
};

TEST_F(AutoplayVideos, WatchesEveryKindOfVideoAndGameTimeGoesOn)
{
    Start(VideoBot::FAST_NETWORK);
    PlayFor(180);
    // PlayFor also returns when its frame budget runs out, so reaching 180 has to be checked here.
    EXPECT_GE(engine::Time::time(), 180) << "game time stalled after a video";
    const VideoBot::Counts& asked = session->bot().videos()->asked();
    EXPECT_GT(asked.timer, 0);
    EXPECT_GT(asked.booster, 0);
    EXPECT_GT(asked.levelBonus, 0);
    EXPECT_GT(asked.shopRow, 0);
    EXPECT_GT(won, 5);
}

TEST_F(AutoplayVideos, WithNoVideoToShowTheBotStillWinsLevels)
{
    Start(R"({"AdSimReadyDelay": 0, "AdSimFillRate": 0, "AdSimConsentDialog": "does_not_apply"})");
    PlayFor(180);
    const VideoBot::Counts& asked = session->bot().videos()->asked();
    // With a fill rate of 0 the bot must not even ask, for any of the four kinds.
    EXPECT_EQ(asked.timer + asked.booster + asked.levelBonus + asked.shopRow, 0);
    EXPECT_GT(won, 5) << "the bot waits in the menu for videos that never come";
}

} // namespace
