/*
 * Lets the bot play the game from a memory-only store, in a window or headless, and prints one
 * line per finished level. Both modes share the same two checks after each frame: whether a stop
 * was asked for and whether enough levels are won. If the window cannot be opened, the run starts
 * over headless with a new app and session. Results go to the given stream, while the progress bar
 * goes to stderr and so stays out of them.
 */
#include "AutoplayCommand.h"

#include "AutoplaySession.h"
#include "GameApp.h"
#include "VideoBot.h"
#include "engine/Input.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlPlatform.h"
#include "progress/DataManager.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace {

// Game seconds between two redraws of the progress bar.
constexpr double BAR_PERIOD = 0.25;
constexpr int BAR_WIDTH = 30;

// The carriage return redraws over the same terminal line. A progress of 0.5 fills 15 of the 30
// cells and prints 50%.
void DrawBar(int level, float progress)
{
    const int filled = static_cast<int>(progress * BAR_WIDTH);
    std::fprintf(stderr, "\rlevel %d [", level);
    for (int i = 0; i < BAR_WIDTH; ++i) {
        std::fputc(i < filled ? '#' : '.', stderr);
    }
    std::fprintf(stderr, "] %3d%%", static_cast<int>(progress * 100));
    std::fflush(stderr);
}

void ClearBar()
{
    // Overwrites with 50 blanks. The drawn line takes 44 characters plus the digits of the level,
    // so this covers levels of up to six digits.
    std::fprintf(stderr, "\r%*s\r", BAR_WIDTH + 20, "");
    std::fflush(stderr);
}

} // namespace

void AutoplayCommand::PrintLevel(std::ostream& out, int level, std::uint64_t coins, double gameTime,
                                 double blocksPerSecond)
{
    const auto seconds = static_cast<long long>(gameTime);
    char line[160];
    // The time is cut to whole seconds and split up: 3725 gives 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, printed as 1:02:05.
    std::snprintf(line, sizeof line, "level %4d  coins %20llu  time %lld:%02lld:%02lld  blocks/s %7.2f", level,
                  static_cast<unsigned long long>(coins), seconds / 3600, seconds / 60 % 60, seconds % 60,
                  blocksPerSecond);
    out << line << '\n' << std::flush;
}

int AutoplayCommand::Run(std::ostream& out) const
{
    const GameApp::Options options{.dataDir = {},
                                   .memoryStore = true,
                                   .seed = seed,
                                   .configPath = {},
                                   .configPatch = videos ? VideoBot::FAST_NETWORK : "",
                                   .playerSessions = false};
    int won = 0;
    // Called after each frame, mostly with no level end, and answers whether to go on. With levels
    // = 3 the third win makes 3 < 3 false and stops the run; 0 or less means no limit.
    auto levelDone = [&](const std::optional<AutoplaySession::LevelEnd>& end) {
        if (end) {
            ++won;
            PrintLevel(out, end->level, end->coins, end->gameTime, end->blocksPerSecond);
        }
        return levels <= 0 || won < levels;
    };
    auto stopped = [&] { return shouldStop && shouldStop(); };

    if (!headless) {
        platform::SdlPlatform::Settings settings;
        settings.assetsFolder = GameApp::AssetsFolder();
        // Declared so that destruction runs backwards: the window and the session go before the
        // app they use, and the app before its platform. Leaving this block also clears everything
        // away before the headless fallback builds its own.
        platform::SdlPlatform sdl(settings);
        GameApp app(sdl, options);
        engine::Screen::SetSize(width, height);
        app.Start();
        AutoplaySession session(app, ShopBot::Greedy(), videos);
        platform::SdlFrontEnd window(app.engine());
        platform::SdlFrontEnd::Options windowOptions;
        windowOptions.width = width;
        windowOptions.height = height;
        windowOptions.fpsCap = fps;
        windowOptions.vsync = !speedMax;
        if (window.Open(windowOptions)) {
            if (speedMax) {
                // The window runs the frame here, so the session only looks at the result;
                // headless, Step does both. At full speed each frame counts as 1/60 s of game time
                // however fast it is drawn.
                while (!stopped() && window.RunFrame(1.0f / 60.0f) && levelDone(session.AfterFrame())) {
                }
            } else {
                window.Run(0, [&](int) { return !stopped() && levelDone(session.AfterFrame()); });
            }
            return 0;
        }
        std::fprintf(stderr, "ringburst: no window could be opened; playing headless\n");
    }

    platform::HeadlessPlatform platform;
    GameApp app(platform, options);
    engine::Screen::SetSize(width, height);
    app.Start();
    AutoplaySession session(app, ShopBot::Greedy(), videos);
    // Full speed takes steps three times as long, so a game second needs 20 frames instead of 60.
    const float frame = speedMax ? 1.0f / 20.0f : 1.0f / 60.0f;
    // No bar when stderr is redirected, so a log file is not filled with redraws.
    const bool bar = isatty(STDERR_FILENO) != 0;
    double nextBar = 0;
    double time = 0;
    while (!stopped()) {
        const std::optional<AutoplaySession::LevelEnd> end = session.Step(frame);
        time += frame;
        // A level end always gets through, whatever the timer says: the bar must be wiped before
        // levelDone prints its line, or the two would mix on a terminal.
        if (bar && (end || time >= nextBar)) {
            nextBar = time + BAR_PERIOD;
            if (end) {
                ClearBar();
            } else if (session.LevelProgress() > 0) {
                DrawBar(Brevane::DataManager::GetLevel(), session.LevelProgress());
            }
        }
        if (!levelDone(end)) {
            break;
        }
    }
    if (bar) {
        ClearBar();
    }
    return 0;
}
