// ringburst: the command line, the choice of front end and the main loop.
#include "AutomationDriver.h"
#include "AutoplayCommand.h"
#include "CatalogueCommand.h"
#include "CommandLine.h"
#include "GameApp.h"
#include "SaveCommand.h"
#include "SimulateCommand.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/prefs/DataFolder.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SystemLocale.h"
#include "progress/Utils.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Set by SIGTERM or SIGINT: the loops end the run as a closed window would, so the save is
// committed and the session reported.
volatile std::sig_atomic_t g_stop = 0;

// Only stores a flag of a type a signal handler may write. The run loops do the real work when
// they next poll it, through the lambdas that main hands them.
void OnStopSignal(int /*signal*/) { g_stop = 1; }

// As `std::signal`, but a blocking read that the signal interrupts fails instead of going on
// waiting: the automation driver waits on standard input between commands.
void InterruptOnStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Leaving out SA_RESTART is what makes an interrupted read return with an error, so that the
    // loop around it gets to test g_stop.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The renderer that drew a windowed run, the GL driver SDL found, and the work of its frames
// (events, game, drawing; not the wait for the frame cap) in milliseconds.
std::string FrameStatsLine(const platform::SdlFrontEnd& window)
{
    const platform::FrameTimes& times = window.frameTimes();
    const double budget = platform::FrameTimes::BUDGET_60_HZ;
    char figures[256];
    // The frame times are in seconds, hence the factor 1e3 for milliseconds, while ShareOver gives
    // a fraction that becomes a percentage. The call cuts the text to the buffer if it ever grows
    // past it.
    std::snprintf(figures, sizeof figures,
                  "frames %lld, work mean %.2f ms, p99 %.1f ms, max %.1f ms, %.1f%% over %.1f ms",
                  static_cast<long long>(times.count()), times.Mean() * 1e3, times.Percentile(0.99) * 1e3,
                  times.max() * 1e3, times.ShareOver(budget) * 100, budget * 1e3);
    return "ringburst: renderer " + window.rendererName() + ", GL driver \"" + window.glRenderer() + "\", " + figures;
}

GameApp::Options AppOptions(const CommandLine& c)
{
    return GameApp::Options{
        .dataDir = c.dataDir, .memoryStore = false, .seed = c.seed, .configPath = c.configPath, .configPatch = {}};
}

// A run that ends by itself (a frame count, a screenshot) rather than when the window closes.
bool Bounded(const CommandLine& c) { return c.frames >= 0 || !c.screenshot.empty(); }

int RunAutoplay(const CommandLine& c)
{
    const AutoplayCommand command{.levels = c.levels,
                                  .headless = c.headless,
                                  .speedMax = c.speed == "max",
                                  .videos = c.videos,
                                  .seed = c.seed,
                                  .width = c.window.width,
                                  .height = c.window.height,
                                  .fps = c.fps,
                                  .shouldStop = [] { return g_stop != 0; }};
    return command.Run(std::cout);
}

// The game in a window; without one it falls back to a headless run when the run is bounded.
int RunWindowed(const CommandLine& c)
{
    platform::SdlPlatform::Settings settings;
    settings.assetsFolder = GameApp::AssetsFolder();
    platform::SdlPlatform platform(settings);
    GameApp app(platform, AppOptions(c));
    engine::Screen::SetSize(c.window.width, c.window.height);
    if (!app.Start()) {
        return 1;
    }
    platform::SdlFrontEnd window(app.engine());
    platform::SdlFrontEnd::Options windowOptions;
    windowOptions.width = c.window.width;
    windowOptions.height = c.window.height;
    windowOptions.fpsCap = c.fps;
    windowOptions.renderer = platform::RendererChoice::Parse(c.renderer).value_or(windowOptions.renderer);
    if (window.Open(windowOptions)) {
        window.onScreenshotKey = [&] {
            const auto file =
                engine::DataFolder::Resolve(c.dataDir, engine::DataFolder::Environment::OfProcess()) / "screenshot.png";
            if (window.SaveScreenshot(file.string())) {
                engine::Debug::Log("[App] screenshot saved to " + file.string());
            }
        };
        window.onPauseKey = [&app] { app.TogglePause(); };
        const int ran = window.Run(c.frames < 0 ? 0 : c.frames, [](int) { return g_stop == 0; });
        if (!c.screenshot.empty() && !window.SaveScreenshot(c.screenshot)) {
            return 1;
        }
        std::printf("ringburst: %d frames\n", ran);
        if (c.frameStats) {
            std::printf("%s\n", FrameStatsLine(window).c_str());
        }
        return 0;
    }
    if (!Bounded(c)) {
        std::fprintf(stderr, "ringburst: no window could be opened\n");
        return 1;
    }
    std::fprintf(stderr, "ringburst: no window could be opened; playing headless\n");
    platform::HeadlessLoop loop(app.engine());
    loop.Run(c.frames < 0 ? 600 : c.frames, 1.0f / 60.0f);
    return 0;
}

// The game without a window: JSON commands on standard input.
int RunAutomation(const CommandLine& c)
{
    platform::HeadlessPlatform platform;
    platform.systemLanguage = platform::SystemLocale::LanguageName(platform::SystemLocale::MessagesLocale());
    GameApp app(platform, AppOptions(c));
    engine::Screen::SetSize(c.window.width, c.window.height);
    InterruptOnStopSignals();
    AutomationDriver driver(app, platform);
    return driver.Run(std::cin, std::cout, [] { return g_stop != 0; });
}

// The game without a window for a number of fixed frames, then an offscreen screenshot if asked.
int RunHeadless(const CommandLine& c)
{
    platform::HeadlessPlatform platform;
    platform.systemLanguage = platform::SystemLocale::LanguageName(platform::SystemLocale::MessagesLocale());
    GameApp app(platform, AppOptions(c));
    engine::Screen::SetSize(c.window.width, c.window.height);
    if (!app.Start()) {
        return 1;
    }
    platform::HeadlessLoop loop(app.engine());
    loop.shouldStop = [] { return g_stop != 0; };
    const long long ran = loop.Run(c.frames < 0 ? 600 : c.frames, 1.0f / 60.0f);
    if (!c.screenshot.empty()) {
        platform::SdlFrontEnd offscreen(app.engine());
        if (!offscreen.Open(platform::SdlFrontEnd::Options::Offscreen(c.window.width, c.window.height)) ||
            !offscreen.SaveScreenshot(c.screenshot)) {
            return 1;
        }
    }
    std::printf("ringburst: ran %lld headless frames\n", ran);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine c;
    if (const std::optional<int> status = CommandLine::Parse(argc, argv, c)) {
        return *status;
    }
    engine::Debug::SetVerbose(c.verbose);
    if (!c.locale.empty()) {
        Brevane::Utils::SetLocale(c.locale);
    }
    // The tools that never open the game.
    if (c.simulate) {
        return c.simulate->Run(std::cout);
    }
    if (c.catalogue) {
        return RunCatalogue(std::cout, c.shape);
    }
    if (!c.exportSave.empty()) {
        return RunExportSave(c.dataDir, c.exportSave, std::cout, std::cerr);
    }
    if (!c.importSave.empty()) {
        return RunImportSave(c.dataDir, c.importSave, std::cout, std::cerr);
    }

    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    if (c.autoplay) {
        return RunAutoplay(c);
    }
    if (c.automation) {
        return RunAutomation(c);
    }
    if (c.headless) {
        return RunHeadless(c);
    }
    // A window nobody can see, run until killed, helps no one: without a display only runs that
    // end by themselves may use the invisible one.
    if (!Bounded(c) && platform::SdlFrontEnd::DefaultVideoDriver(std::getenv("DISPLAY")) == "offscreen") {
        std::fprintf(stderr, "ringburst: no display to show the game on (DISPLAY is not set); use --headless, "
                             "--frames N, --screenshot FILE or --automation to run without one\n");
        return 1;
    }
    return RunWindowed(c);
}
