// The real binary's options, run to their end.
#include "support/GameProcess.h"

#include <gmock/gmock.h>

namespace {

using ringburst_test::Driver;
using ringburst_test::json;
using ringburst_test::RunGame;
using ::testing::HasSubstr;
using ::testing::Not;

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart, and the removal
        // clears what a killed run with the same id left behind.
        dir = std::filesystem::temp_directory_path() / ("ringburst-cli-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(CommandLine, ValuesTheRunCannotHoldOrFinishAreRefusedAtOnce)
{
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        // An int loop counter would wrap these to one frame and to no limit at all.
        {{"--headless", "--frames", "4294967297"}, "--frames"},
        {{"--headless", "--frames", "4294967296"}, "--frames"},
        // Endless files: read to their end, they would exhaust the memory.
        {{"--headless", "--config", "/dev/zero"}, "larger than"},
        {{"--headless", "--config", "/dev/urandom"}, "larger than"},
        {{"simulate", "--hours", "1e308", "--out", "unused"}, "--hours"},
        {{"simulate", "--hours", "inf", "--out", "unused"}, "--hours"},
        // The arena level changed nothing in the catalogue, so the option is gone.
        {{"--catalogue", "--area", "3"}, "--area"},
        {{"--headless", "--frames", "1", "--renderer", "opengl"}, "--renderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto [status, log] = RunGame(c.args);
        // A crash would also give a non-zero status, so the log must name the option or the reason
        // as well.
        EXPECT_NE(status, 0);
        EXPECT_THAT(log, HasSubstr(c.said));
    }
    // The path is relative to the working folder; a simulation refused for its hours must not have
    // created its output first.
    EXPECT_FALSE(std::filesystem::exists("unused"));
}

TEST_F(CommandLine, ABotsPlayPostsNoSessionReport)
{
    // The control: a person's headless session with analytics consented posts its report at quit.
    {
        // The block ends the driver before the next process opens the same data folder. The
        // consent it stores there is what that process reads.
        Driver d(dir);
        d.Send({{"cmd", "setpref"}, {"key", "GDPR_VALIDATE1"}, {"int", 1}});
        d.Send({{"cmd", "setpref"}, {"key", "GDPR_ANALYTICS1"}, {"int", 1}});
        EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(d.Wait(), 0);
    }
    const auto [status, log] = RunGame({"--headless", "--frames", "30", "--data-dir", dir.string()});
    EXPECT_EQ(status, 0);
    // An assertion, since the bots' silence below proves nothing unless a report does show up in
    // this log when one is posted.
    ASSERT_THAT(log, HasSubstr("[REQUEST][POST]"));

    // Covers each way of running without a person: the bot with and without videos, the simulator
    // and the catalogue. The simulator writes below the test folder, so TearDown removes its
    // output.
    const std::vector<std::string> bots[] = {
        {"--autoplay", "--headless", "--levels", "2", "--speed", "max"},
        {"--autoplay", "--headless", "--levels", "1", "--speed", "max", "--videos"},
        {"simulate", "--hours", "0.02", "--out", (dir / "simulated").string()},
        {"--catalogue"},
    };
    for (const auto& args : bots) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto [botStatus, botLog] = RunGame(args);
        EXPECT_EQ(botStatus, 0) << botLog;
        EXPECT_THAT(botLog, Not(HasSubstr("[REQUEST][POST]")));
        EXPECT_THAT(botLog, Not(HasSubstr("analytics/session")));
    }
}

TEST_F(CommandLine, EachBallLaunchedIsOnStandardErrorOnlyWhenVerbose)
{
    // Both runs share the levels and the seed, so the added option is the only difference between
    // them.
    const std::vector<std::string> autoplay = {"--autoplay", "--headless", "--levels", "15",
                                               "--speed",    "max",        "--seed",   "1"};
    const auto [quietStatus, quiet] = RunGame(autoplay);
    EXPECT_EQ(quietStatus, 0);
    EXPECT_THAT(quiet, Not(HasSubstr("FIRE SHOOT")));
    // Shows that the quiet log is filtered rather than empty, which would pass the check above for
    // the wrong reason.
    EXPECT_THAT(quiet, HasSubstr("[warning]")) << "the rest of the log is still written";

    std::vector<std::string> verbose = autoplay;
    verbose.emplace_back("--verbose");
    const auto [verboseStatus, loud] = RunGame(verbose);
    EXPECT_EQ(verboseStatus, 0);
    // The same run has to contain the line once verbose, or its absence from the quiet log would
    // mean nothing.
    EXPECT_THAT(loud, HasSubstr("[verbose] FIRE SHOOT")) << "fifteen levels launch balls";
}

} // namespace
