#include "RawDatabase.h"
#include "TempFolder.h"

#include "engine/Debug.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>

using namespace engine;

namespace {

constexpr int KILLS = 36;
constexpr int MAX_DELAY_MICROSECONDS = 15000;
// Long enough that a frame's text spills onto overflow pages, so a frame spans several pages.
constexpr std::size_t TEXT_PADDING = 3000;

std::string FrameText(int frame) { return std::to_string(frame) + ":" + std::string(TEXT_PADDING, 'f'); }

// The child: opens the store where the last run left it and runs frames until it is killed, each
// frame writing its number under several keys (and deleting one key on odd frames), committing,
// then reporting the number. Every 50 frames it also saves, as on an app pause.
[[noreturn]] void RunFrames(const std::filesystem::path& file, int report)
{
    SqlitePrefsStore store(file);
    const PrefsValue* stored = store.Get("frame.int");
    int frame = stored ? std::get<int>(*stored) : 0;
    for (;;) {
        ++frame;
        store.Set("frame.int", frame);
        store.Set("frame.float", static_cast<float>(frame));
        store.Set("frame.text", FrameText(frame));
        if (frame % 2 == 0) {
            store.Set("frame.even", frame);
        } else {
            store.Delete("frame.even");
        }
        if (frame % 50 == 0) {
            store.Save();
        } else {
            store.Commit();
        }
        if (!store.writing()) {
            _exit(3);
        }
        if (write(report, &frame, sizeof frame) != sizeof frame) {
            _exit(4);
        }
    }
}

// Checks the file as a new run finds it and returns the frame it holds (0: none yet).
int CheckedFrame(const std::filesystem::path& file)
{
    {
        RawDatabase raw(file);
        EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
    }
    LogCapture log;
    SqlitePrefsStore store(file);
    EXPECT_TRUE(store.writing());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const PrefsValue* number = store.Get("frame.int");
    if (!number) {
        EXPECT_TRUE(store.entries().empty());
        return 0;
    }
    const int frame = std::get<int>(*number);
    EXPECT_EQ(std::get<float>(*store.Get("frame.float")), static_cast<float>(frame));
    const std::string& text = std::get<std::string>(*store.Get("frame.text"));
    EXPECT_TRUE(text == FrameText(frame)) << "frame " << frame << ", text of frame " << text.substr(0, text.find(':'));
    const PrefsValue* even = store.Get("frame.even");
    if (frame % 2 == 0) {
        EXPECT_TRUE(even && std::get<int>(*even) == frame) << "frame " << frame;
    } else {
        EXPECT_EQ(even, nullptr) << "frame " << frame;
    }
    return frame;
}

TEST(SqlitePrefsStoreCrash, AKilledWriterLosesAtMostTheFrameInFlightAndNeverHalfOfOne)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    int known = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            RunFrames(file, report[1]);
        }
        close(report[1]);
        usleep(static_cast<useconds_t>(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

        int reported = known;
        for (int frame = 0; read(report[0], &frame, sizeof frame) == sizeof frame;) {
            reported = frame;
        }
        close(report[0]);

        const int stored = CheckedFrame(file);
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "the file holds frame " << stored << ", the last reported commit was " << reported;
        known = stored;
    }
    // The kills must have landed while frames were being written, not only during opening.
    EXPECT_GT(known, KILLS);
}

} // namespace
