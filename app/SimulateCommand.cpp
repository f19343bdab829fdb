/*
 * Plays a headless game with a bot, step by step, until the requested game time has passed, then
 * reports on it. CSV rows are written during the run, while chart points, resets and first-reached
 * times are collected beside them for use after the engine is gone. Failing to write the CSV or
 * draw the chart ends the command with status 1 and no summary.
 */
#include "SimulateCommand.h"

#include "AutoplaySession.h"
#include "GameApp.h"
#include "ReportChart.h"
#include "VideoBot.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/DataManager.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>

using Brevane::DataManager;

namespace {

// A fixed calendar date, so that runs do not depend on the day they run (the day locks stay shut).
constexpr engine::CalendarDate START_DATE{2024, 1, 1};
constexpr int SCREEN_WIDTH = 466;
constexpr int SCREEN_HEIGHT = 1008;

// The row columns follow the order of ShopRows(), as in WriteRow; both must walk the same list or
// the levels end up under the wrong keys.
void WriteHeader(std::ostream& csv)
{
    csv << "time_s,kind,level,balance,total,arena,shape";
    for (const Brevane::ShopDB* row : DataManager::ShopRows()) {
        csv << ',' << row->key;
    }
    csv << '\n';
}

void WriteRow(std::ostream& csv, double time, const char* kind)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", time);
    csv << stamp << ',' << kind << ',' << DataManager::GetLevel() << ',' << DataManager::GetCoins() << ','
        << DataManager::GetCoinsTotal() << ',' << DataManager::irAreaSize().GetLevel() << ','
        << DataManager::irBlocksShape().GetLevel();
    for (const Brevane::ShopDB* row : DataManager::ShopRows()) {
        csv << ',' << row->GetLevel();
    }
    csv << '\n';
}

// Fractions of a second are cut off and hours are not padded: 3725.9 becomes 1:02:05.
std::string Clock(double seconds)
{
    const auto s = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace

int SimulateCommand::Run(std::ostream& summary) const
{
    std::error_code error;
    // The error is not examined here, because a folder that could not be made shows up as a CSV
    // that does not open.
    std::filesystem::create_directories(out, error);
    std::ofstream csv(out / "run.csv", std::ios::binary | std::ios::trunc);
    if (!csv) {
        std::fprintf(stderr, "ringburst simulate: cannot write %s\n", (out / "run.csv").string().c_str());
        return 1;
    }

    ReportChart chart;
    chart.title = "ringburst economy: " + strategy + ", seed " + std::to_string(seed);
    // Game time at which each arena level, and the second block shape, was first reached.
    std::map<int, double> arenaReached;
    // Negative means not reached yet; a time of 0 would be a valid answer.
    double firstShape = -1;
    const double endTime = hours * 3600;
    const auto wallStart = std::chrono::steady_clock::now();
    double gameTime = 0;
    std::string videoLine;
    {
        // The platform, the app and the session live in this inner block so that they are
        // destroyed before the chart is saved, which needs no other engine to be current.
        platform::HeadlessPlatform platform;
        platform.SetToday(START_DATE);
        const bool videos = strategy == "videos";
        GameApp app(platform, {.dataDir = {},
                               .memoryStore = true,
                               .seed = seed,
                               .configPath = {},
                               .configPatch = videos ? VideoBot::FAST_NETWORK : "",
                               .playerSessions = false});
        // Set before Start, so the game starts with this screen size already in place.
        engine::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        app.Start();
        AutoplaySession session(app, strategy == "tap-only" ? ShopBot::TapOnly() : ShopBot::Greedy(), videos);
        WriteHeader(csv);
        double nextMinute = 60;
        // The first arena counts as reached at the start; the summary leaves it out by printing
        // only levels above 1.
        arenaReached[1] = 0;
        while (engine::Time::time() < endTime) {
            const std::optional<AutoplaySession::LevelEnd> end = session.Step(FRAME);
            const double now = engine::Time::time();
            auto record = [&](const char* kind) {
                WriteRow(csv, now, kind);
                chart.points.push_back(
                    {now, DataManager::GetCoins(), DataManager::GetCoinsTotal(), DataManager::GetLevel()});
            };
            // A step that ends a level and also passes a minute mark writes two rows with the same
            // time, the level row first.
            if (end) {
                record("level");
            }
            if (now >= nextMinute) {
                record("minute");
                // Advanced from the previous mark rather than from `now`, so marks do not drift: a
                // row written at 60.03 is followed by one due at 120. A step that jumps over
                // several marks writes one row, and the following steps catch up.
                nextMinute += 60;
            }
            if (session.bot().tookReset()) {
                chart.resets.push_back(now);
            }
            // try_emplace leaves an existing entry alone, so each level keeps the time it was
            // first seen.
            arenaReached.try_emplace(DataManager::irAreaSize().GetLevel(), now);
            if (firstShape < 0 && DataManager::irBlocksShape().GetLevel() > 1) {
                firstShape = now;
            }
        }
        // Taken while the engine still exists. It can lie slightly past endTime, since the loop
        // tests the time only between steps.
        gameTime = engine::Time::time();
        // Without a video watcher videoLine stays empty and adds nothing to the summary.
        if (const VideoBot* watcher = session.bot().videos()) {
            const VideoBot::Counts& asked = watcher->asked();
            videoLine = "  videos: " + std::to_string(asked.timer) + " coin timer, " + std::to_string(asked.booster) +
                        " booster, " + std::to_string(asked.levelBonus) + " level bonus, " +
                        std::to_string(asked.shopRow) + " shop rows\n";
        }
    }
    // The measured span also covers starting and tearing down the game, not just the steps.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    csv.close();
    // Closing flushes what the stream still buffers, so this test also catches a write that fails
    // only at the end, as on a full disk.
    if (!csv) {
        std::fprintf(stderr, "ringburst simulate: writing %s failed\n", (out / "run.csv").string().c_str());
        return 1;
    }
    if (!chart.Save((out / "report.png").string())) {
        std::fprintf(stderr, "ringburst simulate: the report could not be drawn\n");
        return 1;
    }

    summary << "simulated " << Clock(gameTime) << " of game time, strategy " << strategy << ", seed " << seed << '\n';
    for (const auto& [arena, time] : arenaReached) {
        if (arena > 1) {
            summary << "  arena " << arena << "x at " << Clock(time) << '\n';
        }
    }
    summary << "  first shape change: " << (firstShape < 0 ? std::string("not reached") : Clock(firstShape)) << '\n';
    summary << videoLine;
    char speed[64];
    // The speed is game time over wall time: 3600 s played in 1.80 s prints 2000. A wall time of
    // zero prints 0 instead of dividing by it.
    std::snprintf(speed, sizeof speed, "  %.0f times faster than real time (%.2f s)\n", wall > 0 ? gameTime / wall : 0,
                  wall);
    summary << speed << std::flush;
    return 0;
}
