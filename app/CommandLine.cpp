/*
 * Turns the program's arguments into a filled CommandLine, or into an exit status when the run
 * ends during parsing. The validator factories at the top check the typed text and answer an empty
 * string to accept it, or the message the user reads. Most options then write straight into the
 * caller's object. The window size and the `simulate` options go through locals first and are
 * copied over once parsing has succeeded. No mode is run here: the caller picks one from the
 * fields.
 */
#include "CommandLine.h"

#include "GameApp.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <vector>

namespace {

// The validators carry no description: each option's label is set by `option_text`, so the help
// and the man page made from it show "--frames N", never the parser's type names.
CLI::Validator WholeNumber(long long least, long long most)
{
    return CLI::Validator(
        [least, most](const std::string& text) {
            long long value = 0;
            const char* end = text.data() + text.size();
            // from_chars takes no leading space or plus sign and reports a number too large for
            // long long as an error instead of wrapping it. Comparing `stop` with `end` refuses
            // trailing text: "12abc" yields 12 but stops at the 'a'.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end || value < least || value > most) {
                return "'" + text + "' is not a whole number from " + std::to_string(least) + " to " +
                       std::to_string(most);
            }
            return std::string();
        },
        "");
}

CLI::Validator Hours()
{
    return CLI::Validator(
        [](const std::string& text) {
            char* stop = nullptr;
            const double value = std::strtod(text.c_str(), &stop);
            // strtod accepts "nan" and "inf", and a NaN would pass both range comparisons because
            // each is false for it, hence the isfinite test. Text with no number leaves `stop` at
            // its first character, so "abc" fails on the 'a'; "1.5" stops at the terminator and
            // passes.
            if (text.empty() || stop == nullptr || *stop != '\0' || !std::isfinite(value) || value <= 0 ||
                value > SimulateCommand::MAX_HOURS) {
                char most[32];
                // %g drops trailing zeros, where std::to_string would print six decimals.
                std::snprintf(most, sizeof most, "%g", SimulateCommand::MAX_HOURS);
                return "'" + text + "' is not a number of hours above 0 and at most " + most;
            }
            return std::string();
        },
        "");
}

// The match is exact and case-sensitive, on the text before any conversion: for 30 and 60, "030"
// is refused although it is the same number. The lambda keeps its own copy of the choices, since
// the caller's temporary vector is gone by the time parsing runs.
CLI::Validator OneOf(const std::vector<std::string>& choices)
{
    return CLI::Validator(
        [choices](const std::string& text) {
            std::string list;
            for (const std::string& choice : choices) {
                if (text == choice) {
                    return std::string();
                }
                list += (list.empty() ? "" : ", ") + choice;
            }
            return "'" + text + "' is not one of " + list;
        },
        "");
}

// Accepts character devices as well as regular files, so /dev/stdin on a terminal passes while a
// folder does not. The error_code overloads turn a failed lookup into a plain "no" instead of an
// exception.
CLI::Validator ReadableFile()
{
    return CLI::Validator(
        [](const std::string& path) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error) && !std::filesystem::is_character_file(path, error)) {
                return "no file '" + path + "'";
            }
            return std::string();
        },
        "");
}

// Reads the file once just for the verdict and drops the text. GameApp would only warn and fall
// back to its built-in defaults, so this makes an unreadable or oversized file a usage error
// instead. The JSON is not parsed here, and an empty file passes because the optional still holds
// a string.
CLI::Validator Configuration()
{
    return CLI::Validator(
        [](const std::string& path) {
            std::string error;
            return GameApp::ReadConfig(path, error) ? std::string() : error;
        },
        "");
}

CLI::Validator Window()
{
    return CLI::Validator(
        [](const std::string& text) {
            return CommandLine::ParseWindow(text)
                       ? std::string()
                       : "'" + text + "' is not WIDTHxHEIGHT (64 to 8192 each), e.g. 466x1008";
        },
        "");
}

// Upper bound for options stored in an int: the validators compare as long long, so 2147483648 is
// refused before conversion.
constexpr long long MAX_INT = std::numeric_limits<int>::max();

} // namespace

std::optional<CommandLine::WindowSize> CommandLine::ParseWindow(const std::string& text)
{
    WindowSize size;
    char x = 0;
    char rest = 0;
    // The fourth conversion is there to fail: exactly 3 means nothing follows the height.
    // "466x1008" gives 3, "466x1008p" gives 4 and "466x" gives 2.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &size.width, &x, &size.height, &rest) != 3 || (x != 'x' && x != 'X') ||
        size.width < 64 || size.height < 64 || size.width > 8192 || size.height > 8192) {
        return std::nullopt;
    }
    return size;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, CommandLine& parsed)
{
    // Named, not taken from argv[0]: the usage line reads the same wherever the binary sits.
    CLI::App cli{"ringburst: rings of blocks, balls, rockets and your finger", "ringburst"};
    cli.set_version_flag("--version", std::string("ringburst ") + RINGBURST_VERSION,
                         "print the name and version, then exit");
    cli.set_help_flag("-h,--help", "print this help, then exit");
    CommandLine& c = parsed;
    // Must stay a text ParseWindow accepts: validators see only typed values, and the result is
    // dereferenced unchecked after parsing.
    std::string window = "466x1008";
    cli.add_flag("--headless", c.headless, "run without a window (fixed 1/60 s frames)");
    cli.add_flag("--automation", c.automation,
                 "read JSON commands on standard input, one a line, each answered by one line on standard output");
    // The default of -1 lies outside the checked range, so it can only mean that the option was
    // not given.
    cli.add_option("--frames", c.frames, "run this many frames, then quit")
        ->option_text("N")
        ->check(WholeNumber(1, MAX_INT));
    cli.add_option("--data-dir", c.dataDir, "folder of the save (default: $XDG_DATA_HOME/ringburst)")
        ->option_text("DIR");
    cli.add_option("--config", c.configPath, "configuration file in place of the shipped one")
        ->option_text("FILE")
        ->check(ReadableFile())
        ->check(Configuration());
    cli.add_flag("--verbose", c.verbose, "also print the log's per-event lines (each ball launched) on standard error");
    cli.add_option("--window", window, "window size in pixels (default: 466x1008)")
        ->option_text("WxH")
        ->check(Window());
    // Stays empty unless given, which keeps a typed seed of 0 distinct from no seed at all.
    cli.add_option("--seed", c.seed, "seed of the random source, for reproducible runs")->option_text("N");
    cli.add_option("--locale", c.locale, "number and currency formats of this locale (e.g. fr_FR), not the system's")
        ->option_text("NAME");
    cli.add_option("--fps", c.fps, "frame rate cap of the window: 30 or 60 (default: 60)")
        ->option_text("30|60")
        ->check(OneOf({"30", "60"}));
    cli.add_option("--renderer", c.renderer,
                   "the window's renderer: auto (the default: SDL's first one, but its software one where the GL "
                   "driver draws on the CPU), software or gl")
        ->option_text("auto|software|gl")
        ->check(OneOf({"auto", "software", "gl"}));
    cli.add_flag("--frame-stats", c.frameStats,
                 "after a windowed run, print the renderer and how long the frames' work took");
    cli.add_option("--screenshot", c.screenshot, "with --frames N: save a PNG of the last frame here")
        ->option_text("FILE");
    cli.add_flag("--catalogue", c.catalogue, "print the upgrade catalogue and exit (never touches a save)");
    cli.add_option("--shape", c.shape, "with --catalogue: block-shape level, 1 to 6")
        ->option_text("N")
        ->check(WholeNumber(1, 6));
    cli.add_flag("--autoplay", c.autoplay, "a bot plays a fresh game kept in memory (never touches the save)");
    cli.add_option("--levels", c.levels, "with --autoplay: stop after this many levels won")
        ->option_text("N")
        ->check(WholeNumber(1, MAX_INT));
    cli.add_flag("--videos", c.videos, "with --autoplay: the bot also watches the (simulated) rewarded videos");
    cli.add_option("--speed", c.speed, "with --autoplay: real (the default) or max (frames back to back)")
        ->option_text("real|max")
        ->check(OneOf({"real", "max"}));
    cli.add_option("--export-save", c.exportSave, "write the save (of --data-dir) to this backup file and exit")
        ->option_text("FILE");
    // The exclusion looks its partner up by name, so --export-save has to be registered before
    // this option.
    cli.add_option("--import-save", c.importSave, "replace the save (of --data-dir) by this backup file and exit")
        ->option_text("FILE")
        ->check(ReadableFile())
        ->excludes("--export-save");

    // A local, because filling `c.simulate` directly would make it look as if the subcommand had
    // been given. It must outlive the parse call, as the options below hold references to its
    // fields.
    SimulateCommand simulate;
    CLI::App* simulateCli =
        cli.add_subcommand("simulate", "the bot plays in game time as fast as it can; writes a report");
    simulateCli->set_help_flag("-h,--help", "print this help, then exit");
    simulateCli->add_option("--hours", simulate.hours, "game time to play, hours (default: 1, at most 10000)")
        ->option_text("H")
        ->check(Hours());
    simulateCli
        ->add_option("--strategy", simulate.strategy,
                     "greedy (the default), tap-only or videos (greedy and rewarded videos)")
        ->option_text("NAME")
        ->check(OneOf({"greedy", "tap-only", "videos"}));
    simulateCli->add_option("--seed", simulate.seed, "seed of the random source (default: 1)")->option_text("N");
    // Required only once `simulate` itself is on the command line; the other modes run without it.
    simulateCli->add_option("--out", simulate.out, "folder of run.csv and report.png (required)")
        ->option_text("DIR")
        ->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too, with the Success code. Its various error
        // codes are all folded into USAGE_ERROR, so the value cli.exit returns is ignored.
        if (error.get_exit_code() != static_cast<int>(CLI::ExitCodes::Success)) {
            cli.exit(error, std::cout, std::cerr);
            return USAGE_ERROR;
        }
        // --help or --version: a reader that cannot be written to (a full disk, a closed pipe)
        // fails the run rather than receiving nothing silently.
        cli.exit(error, std::cout, std::cerr);
        // The text may still sit in the stream's buffer, so a write failure may show only at the
        // flush.
        if (!std::cout.flush()) {
            std::fprintf(stderr, "ringburst: cannot write to standard output\n");
            return 1;
        }
        return 0;
    }
    // Holds a value here: typed text has passed the same function in Window(), and the default
    // parses.
    c.window = *ParseWindow(window);
    if (simulateCli->parsed()) {
        c.simulate = simulate;
    }
    return std::nullopt;
}
