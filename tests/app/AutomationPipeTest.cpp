// Drives the real binary through pipes, as a QA script would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using nlohmann::json;

/// The game under `--headless --automation`, one JSON line in, one out.
class Driver {
public:
    explicit Driver(const std::filesystem::path& dataDir)
    {
        int toChild[2];
        int fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string dir = dataDir.string();
        const char* argv[] = {RINGBURST_BINARY, "--headless", "--automation", "--data-dir", dir.c_str(),
                              "--seed",         "7",          "--window",     "1080x1920",  nullptr};
        EXPECT_EQ(posix_spawn(&_pid, RINGBURST_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
    }
    ~Driver()
    {
        if (_in != nullptr) {
            fclose(_in);
        }
        if (_out != nullptr) {
            fclose(_out);
        }
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    json Send(const json& request) { return SendRaw(request.dump()); }
    json SendRaw(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), _in);
        std::fflush(_in);
        std::string answer;
        for (int c = std::fgetc(_out); c != EOF && c != '\n'; c = std::fgetc(_out)) {
            answer.push_back(static_cast<char>(c));
        }
        return json::parse(answer);
    }
    int Wait()
    {
        fclose(_in);
        _in = nullptr;
        int status = 0;
        waitpid(_pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = 0;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

class AutomationPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() / ("ringburst-auto-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(AutomationPipe, TapsOnTheFirstRingBreakBlocksAndPayCoins)
{
    Driver d(dataDir);
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true);
    json state = d.Send({{"cmd", "state"}});
    ASSERT_EQ(state["status"], 2) << "the first level starts by itself";
    EXPECT_EQ(state["blocks"], 12);
    // Let the arena grow over the first ring (1.5 s at the first speed level).
    d.Send({{"cmd", "frames"}, {"n", 120}});
    state = d.Send({{"cmd", "state"}});
    const json objects = d.Send({{"cmd", "objects"}, {"tag", "Block"}});
    ASSERT_EQ(objects["count"], 12);

    const float w = state["screen"][0];
    const float h = state["screen"][1];
    const float cx = state["camera"][0];
    const float cy = state["camera"][1];
    const float cz = state["camera"][2];
    const float f = w / (2 * std::fabs(cz));
    int tapped = 0;
    for (const json& item : objects["items"]) {
        if (tapped == 3) {
            break;
        }
        const float x = item["x"];
        const float y = item["y"];
        EXPECT_EQ(d.Send({{"cmd", "tap"}, {"x", w / 2 + (x - cx) * f}, {"y", h / 2 + (y - cy) * f}})["ok"], true);
        d.Send({{"cmd", "frames"}, {"n", 3}});
        ++tapped;
    }
    d.Send({{"cmd", "frames"}, {"n", 20}});
    state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["levelCoins"], "3") << "one coin a block";
    EXPECT_EQ(state["blocks"], 9);

    const json error = d.Send({{"cmd", "nonsense"}});
    EXPECT_TRUE(error.contains("error"));
    EXPECT_TRUE(d.SendRaw("{not json").contains("error"));
    EXPECT_EQ(d.Send({{"cmd", "frames"}, {"n", 1}})["ok"], true) << "the driver carries on";
    EXPECT_EQ(d.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(d.Wait(), 0);
}

TEST_F(AutomationPipe, RestartKeepsTheSavedLevel)
{
    Driver d(dataDir);
    d.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(d.Send({{"cmd", "setpref"}, {"key", "LEVEL1"}, {"int", 4}})["ok"], true);
    EXPECT_EQ(d.Send({{"cmd", "restart"}})["ok"], true);
    d.Send({{"cmd", "frames"}, {"n", 30}});
    const json state = d.Send({{"cmd", "state"}});
    EXPECT_EQ(state["level"], 4);
    EXPECT_EQ(state["status"], 1) << "from level 2 on the menu waits for the play button";
    const json prefs = d.Send({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["entries"]["LEVEL1"], 4);
    EXPECT_EQ(prefs["entries"]["BV_PLAYER_LAUNCH_COUNT"], 2) << "a new app run";
}

} // namespace
