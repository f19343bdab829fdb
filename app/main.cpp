// ringburst: the command line, the choice of front end and the main loop.
#include "AutomationDriver.h"
#include "AutoplayCommand.h"
#include "CatalogueCommand.h"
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

#include <CLI/CLI.hpp>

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

void OnStopSignal(int /*signal*/) { g_stop = 1; }

// As `std::signal`, but a blocking read that the signal interrupts fails instead of going on
// waiting: the automation driver waits on standard input between commands.
void InterruptOnStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

struct WindowSize {
    int width = 466;
    int height = 1008;
};

std::optional<WindowSize> ParseWindow(const std::string& text)
{
    WindowSize size;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &size.width, &x, &size.height, &rest) != 3 || (x != 'x' && x != 'X') ||
        size.width < 64 || size.height < 64 || size.width > 8192 || size.height > 8192) {
        return std::nullopt;
    }
    return size;
}

// The renderer that drew a windowed run, the GL driver SDL found, and the work of its frames
// (events, game, drawing; not the wait for the frame cap) in milliseconds.
std::string FrameStatsLine(const platform::SdlFrontEnd& window)
{
    const platform::FrameTimes& times = window.frameTimes();
    const double budget = platform::FrameTimes::BUDGET_60_HZ;
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "frames %lld, work mean %.2f ms, p99 %.1f ms, max %.1f ms, %.1f%% over %.1f ms",
                  static_cast<long long>(times.count()), times.Mean() * 1e3, times.Percentile(0.99) * 1e3,
                  times.max() * 1e3, times.ShareOver(budget) * 100, budget * 1e3);
    return "ringburst: renderer " + window.rendererName() + ", GL driver \"" + window.glRenderer() + "\", " + figures;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"ringburst: rings of blocks, balls, rockets and your finger"};
    cli.set_version_flag("--version", RINGBURST_VERSION);
    bool headless = false;
    bool automation = false;
    int frames = -1;
    std::string dataDir;
    std::string configPath;
    std::string window = "466x1008";
    std::optional<std::uint64_t> seed;
    int fps = 60;
    std::string screenshot;
    bool catalogue = false;
    int shape = 1;
    cli.add_flag("--headless", headless, "run without a window (fixed 1/60 s frames)");
    cli.add_flag("--automation", automation, "read JSON commands on standard input (see docs/automation.md)");
    cli.add_option("--frames", frames, "run this many frames, then quit")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", dataDir, "folder of the save (default: $XDG_DATA_HOME/ringburst)");
    cli.add_option("--config", configPath, "configuration file in place of the shipped one")
        ->check(CLI::ExistingFile)
        ->check(CLI::Validator(
            [](const std::string& path) {
                std::string error;
                return GameApp::ReadConfig(path, error) ? std::string() : error;
            },
            "FILE"));
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "also print the log's per-event lines (each ball launched) on standard error");
    cli.add_option("--window", window, "window size in pixels, WxH")->capture_default_str();
    cli.add_option("--seed", seed, "seed of the random source, for reproducible runs");
    std::string locale;
    cli.add_option("--locale", locale, "number and currency formats of this locale (e.g. fr_FR), not the system's");
    cli.add_option("--fps", fps, "frame rate cap of the window: 30 or 60")->check(CLI::IsMember({30, 60}));
    std::string renderer = "auto";
    cli.add_option("--renderer", renderer,
                   "the window's renderer: auto (SDL's first one, but its software one where the GL driver draws "
                   "on the CPU), software or gl")
        ->check(CLI::IsMember({"auto", "software", "gl"}))
        ->capture_default_str();
    bool frameStats = false;
    cli.add_flag("--frame-stats", frameStats,
                 "after a windowed run, print the renderer and how long the frames' work took");
    cli.add_option("--screenshot", screenshot, "with --frames N: save a PNG of the last frame here");
    cli.add_flag("--catalogue", catalogue, "print the upgrade catalogue and exit (never touches a save)");
    cli.add_option("--shape", shape, "with --catalogue: block-shape level")->check(CLI::Range(1, 6));
    bool autoplay = false;
    int levels = 0;
    std::string speed = "real";
    cli.add_flag("--autoplay", autoplay, "a bot plays a fresh game kept in memory (never touches the save)");
    cli.add_option("--levels", levels, "with --autoplay: stop after this many levels won")->check(CLI::PositiveNumber);
    bool videos = false;
    cli.add_flag("--videos", videos, "with --autoplay: the bot also watches the (simulated) rewarded videos");
    cli.add_option("--speed", speed, "with --autoplay: real or max (frames back to back)")
        ->check(CLI::IsMember({"real", "max"}));
    std::string exportSave;
    std::string importSave;
    cli.add_option("--export-save", exportSave, "write the save (of --data-dir) to this backup file and exit");
    cli.add_option("--import-save", importSave, "replace the save (of --data-dir) by this backup file and exit")
        ->check(CLI::ExistingFile)
        ->excludes("--export-save");
    SimulateCommand simulate;
    CLI::App* simulateCli =
        cli.add_subcommand("simulate", "the bot plays in game time as fast as it can; writes a report");
    simulateCli->add_option("--hours", simulate.hours, "game time to play, hours (at most 10000)")
        ->check(CLI::PositiveNumber)
        ->check(CLI::Range(0.0, SimulateCommand::MAX_HOURS));
    simulateCli->add_option("--strategy", simulate.strategy, "greedy, tap-only or videos (greedy and rewarded videos)")
        ->check(CLI::IsMember({"greedy", "tap-only", "videos"}))
        ->capture_default_str();
    simulateCli->add_option("--seed", simulate.seed, "seed of the random source")->capture_default_str();
    simulateCli->add_option("--out", simulate.out, "folder of run.csv and report.png")->required();
    CLI11_PARSE(cli, argc, argv);
    engine::Debug::SetVerbose(verbose);
    if (!locale.empty()) {
        Brevane::Utils::SetLocale(locale);
    }

    if (simulateCli->parsed()) {
        return simulate.Run(std::cout);
    }

    if (catalogue) {
        return RunCatalogue(std::cout, shape);
    }
    if (!exportSave.empty()) {
        return RunExportSave(dataDir, exportSave, std::cout, std::cerr);
    }
    if (!importSave.empty()) {
        return RunImportSave(dataDir, importSave, std::cout, std::cerr);
    }
    const std::optional<WindowSize> size = ParseWindow(window);
    if (!size) {
        std::fprintf(stderr, "ringburst: --window takes WIDTHxHEIGHT, e.g. 466x1008\n");
        return 2;
    }

    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    if (autoplay) {
        const AutoplayCommand command{.levels = levels,
                                      .headless = headless,
                                      .speedMax = speed == "max",
                                      .videos = videos,
                                      .seed = seed,
                                      .width = size->width,
                                      .height = size->height,
                                      .fps = fps,
                                      .shouldStop = [] { return g_stop != 0; }};
        return command.Run(std::cout);
    }
    GameApp::Options options{
        .dataDir = dataDir, .memoryStore = false, .seed = seed, .configPath = configPath, .configPatch = {}};

    // A window nobody can see, run until killed, helps no one: without a display only runs that
    // end by themselves (a frame count, a screenshot) may use the invisible one.
    const bool bounded = frames >= 0 || !screenshot.empty();
    if (!headless && !automation && !bounded &&
        platform::SdlFrontEnd::DefaultVideoDriver(std::getenv("DISPLAY")) == "offscreen") {
        std::fprintf(stderr, "ringburst: no display to show the game on (DISPLAY is not set); use --headless, "
                             "--frames N, --screenshot FILE or --automation to run without one\n");
        return 1;
    }
    if (!headless && !automation) {
        platform::SdlPlatform::Settings settings;
        settings.assetsFolder = GameApp::AssetsFolder();
        platform::SdlPlatform platform(settings);
        GameApp app(platform, options);
        engine::Screen::SetSize(size->width, size->height);
        if (!app.Start()) {
            return 1;
        }
        platform::SdlFrontEnd window(app.engine());
        platform::SdlFrontEnd::Options windowOptions;
        windowOptions.width = size->width;
        windowOptions.height = size->height;
        windowOptions.fpsCap = fps;
        windowOptions.renderer = platform::RendererChoice::Parse(renderer).value_or(windowOptions.renderer);
        if (window.Open(windowOptions)) {
            window.onScreenshotKey = [&] {
                const auto file = engine::DataFolder::Resolve(dataDir, engine::DataFolder::Environment::OfProcess()) /
                                  "screenshot.png";
                if (window.SaveScreenshot(file.string())) {
                    engine::Debug::Log("[App] screenshot saved to " + file.string());
                }
            };
            window.onPauseKey = [&app] { app.TogglePause(); };
            const int ran = window.Run(frames < 0 ? 0 : frames, [](int) { return g_stop == 0; });
            if (!screenshot.empty() && !window.SaveScreenshot(screenshot)) {
                return 1;
            }
            std::printf("ringburst: %d frames\n", ran);
            if (frameStats) {
                std::printf("%s\n", FrameStatsLine(window).c_str());
            }
            return 0;
        }
        if (!bounded) {
            std::fprintf(stderr, "ringburst: no window could be opened\n");
            return 1;
        }
        std::fprintf(stderr, "ringburst: no window could be opened; playing headless\n");
        platform::HeadlessLoop loop(app.engine());
        loop.Run(frames < 0 ? 600 : frames, 1.0f / 60.0f);
        return 0;
    }

    platform::HeadlessPlatform platform;
    platform.systemLanguage = platform::SystemLocale::LanguageName(platform::SystemLocale::MessagesLocale());
    GameApp app(platform, options);
    engine::Screen::SetSize(size->width, size->height);
    if (automation) {
        InterruptOnStopSignals();
        AutomationDriver driver(app, platform);
        return driver.Run(std::cin, std::cout, [] { return g_stop != 0; });
    }
    if (!app.Start()) {
        return 1;
    }
    platform::HeadlessLoop loop(app.engine());
    loop.shouldStop = [] { return g_stop != 0; };
    const long long ran = loop.Run(frames < 0 ? 600 : frames, 1.0f / 60.0f);
    if (!screenshot.empty()) {
        platform::SdlFrontEnd offscreen(app.engine());
        if (!offscreen.Open(platform::SdlFrontEnd::Options::Offscreen(size->width, size->height)) ||
            !offscreen.SaveScreenshot(screenshot)) {
            return 1;
        }
    }
    std::printf("ringburst: ran %lld headless frames\n", ran);
    return 0;
}
