// The automation driver in this process: what it keeps for a script that reads rarely.
#include "AutomationDriver.h"
#include "GameApp.h"

#include "engine/Debug.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

TEST(AutomationDriver, ALogNeverReadKeepsItsLatestLinesAndSaysHowManyWentUnread)
{
    platform::HeadlessPlatform platform;
    GameApp::Options options;
    options.memoryStore = true;
    options.seed = 3;
    GameApp app(platform, options);
    AutomationDriver driver(app, platform);
    bool quit = false;
    // This first read takes the lines logged while the app started, so the counts below begin from
    // an empty log.
    driver.Handle(R"({"cmd":"log"})", quit);
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < AutomationDriver::MAX_LOG_LINES + extra; ++i) {
        engine::Debug::Log("line " + std::to_string(i));
    }
    const json answer = json::parse(driver.Handle(R"({"cmd":"log"})", quit));
    ASSERT_EQ(answer["lines"].size(), AutomationDriver::MAX_LOG_LINES);
    EXPECT_EQ(answer["lines"].front(), "line " + std::to_string(extra)) << "the oldest went first";
    EXPECT_EQ(answer["lines"].back(), "line " + std::to_string(AutomationDriver::MAX_LOG_LINES + extra - 1));
    EXPECT_EQ(answer["dropped"], extra);

    engine::Debug::Log("after");
    // The read before took the kept lines and the drop count with them, so only the new line
    // remains and the "dropped" field is absent altogether.
    const json next = json::parse(driver.Handle(R"({"cmd":"log"})", quit));
    EXPECT_EQ(next["lines"], json::array({"after"}));
    EXPECT_FALSE(next.contains("dropped"));
}

} // namespace
