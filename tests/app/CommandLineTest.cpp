// The real binary's options, run to their end.
#include "support/GameProcess.h"

#include <gmock/gmock.h>

namespace {

using ringburst_support::ChildProcess;
using ringburst_test::Driver;
using ringburst_test::json;
using ringburst_test::RunGame;
using ::testing::ContainsRegex;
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

// Usage errors exit with 2, as command-line programs conventionally do, whichever check refused.
TEST_F(CommandLine, ValuesTheRunCannotHoldOrFinishAreRefusedAtOnceAsUsageErrors)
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
        {{"--headless", "--frames", "abc"}, "'abc' is not a whole number from 1 to 2147483647"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--window", "10x10"}, "--window"},
        {{"--headless", "--fps", "45"}, "--fps"},
        {{"--headless", "--no-such-option"}, "--no-such-option"},
        {{"simulate", "--hours", "2"}, "--out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto [status, log] = RunGame(c.args);
        EXPECT_EQ(status, 2);
        EXPECT_THAT(log, HasSubstr(c.said));
        // A bound is said in digits a person reads, never as a floating-point limit.
        EXPECT_THAT(log, Not(ContainsRegex("[0-9]{20}")));
    }
    EXPECT_FALSE(std::filesystem::exists("unused"));
}

TEST_F(CommandLine, VersionNamesTheProgramAndFailsWhenItCannotBeWritten)
{
    ChildProcess shown({.args = {"--version"}, .pipeOutput = true});
    EXPECT_EQ(shown.ReadLine(), std::optional<std::string>("ringburst " RINGBURST_VERSION));
    EXPECT_EQ(shown.Wait(), 0);

    // A full disk takes nothing: the version was not delivered, and the status says so.
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        ChildProcess full(
            {.args = {"-c", std::string("exec \"$0\" ") + option + " >/dev/full", ChildProcess::GameBinary()},
             .program = "sh",
             .errorLog = dir.string() + ".log"});
        EXPECT_EQ(full.Wait(), 1);
        std::ifstream in(dir.string() + ".log");
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_THAT(said, HasSubstr("cannot write to standard output"));
        std::filesystem::remove(dir.string() + ".log");
    }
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
