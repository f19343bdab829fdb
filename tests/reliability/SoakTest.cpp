// Hours of unattended play: the bot plays the real binary at full speed for SOAK_HOURS of game
// time. The run must end cleanly when asked (in a sanitizer build: no leak, no fault reported) and
// its resident memory must stay flat once the first level is won.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ringburst_support::ChildProcess;

// Game time played, in hours. A sanitizer build plays about eight times slower, and later levels
// cost more than early ones (the bot's upgrades fill the arena with more blocks and balls): three
// hours there take about as long as the ten of an optimised build would be allowed to.
#ifdef RINGBURST_SANITIZED
constexpr double SOAK_HOURS = 3;
#else
constexpr double SOAK_HOURS = 10;
#endif
// Game seconds between two samples of the resident memory.
constexpr double SAMPLE_PERIOD = 600;
// Growth of the resident memory allowed from the first level to the end, in kB: the allocator's
// pools settling, never a steady climb.
constexpr long GROWTH_ALLOWED_KB = 8 * 1024;

struct Sample {
    double gameSeconds;
    long rssKb;
};

// "level   12  coins   345  time 1:02:03  blocks/s    4.07": the game time in seconds, or a
// negative value for any other line.
double GameSecondsOf(const std::string& line)
{
    const std::size_t at = line.find(" time ");
    if (!line.starts_with("level") || at == std::string::npos) {
        return -1;
    }
    long long h = 0;
    long long m = 0;
    long long s = 0;
    char colon1 = 0;
    char colon2 = 0;
    std::istringstream in(line.substr(at + 6));
    if (!(in >> h >> colon1 >> m >> colon2 >> s) || colon1 != ':' || colon2 != ':') {
        return -1;
    }
    return static_cast<double>(h * 3600 + m * 60 + s);
}

std::string Describe(const std::vector<Sample>& samples)
{
    std::ostringstream out;
    for (const Sample& s : samples) {
        out << s.gameSeconds / 3600 << " h: " << s.rssKb << " kB\n";
    }
    return out.str();
}

TEST(Soak, HoursOfAutoplayEndCleanlyWithFlatResidentMemory)
{
    // Sanitizer reports go to files here; the game's own log (a line for each shot's sound, and the
    // whole session record once, when the run ends) is dropped.
    const fs::path reports = fs::temp_directory_path() / ("ringburst-soak-" + std::to_string(getpid()));
    fs::remove_all(reports);
    fs::create_directories(reports);
    // Leaks are looked for at exit whatever the caller's sanitizer options say.
    const auto options = [&](const char* name, const std::string& extra) {
        const char* caller = std::getenv(name);
        return std::string(name) + "=" + (caller != nullptr ? caller : "") + ":" + extra;
    };
    // No quarantine of freed blocks: it holds freed memory up to its cap, which would read as growth.
    ChildProcess game(
        {.args = {"--headless", "--autoplay", "--speed", "max", "--seed", "7"},
         .pipeOutput = true,
         .env = {options("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=0:log_path=" + (reports / "asan").string()),
                 options("UBSAN_OPTIONS", "log_path=" + (reports / "ubsan").string())}});
    ASSERT_TRUE(game.started());

    std::vector<Sample> samples;
    double played = 0;
    int levels = 0;
    while (const std::optional<std::string> line = game.ReadLine()) {
        const double seconds = GameSecondsOf(*line);
        if (seconds < 0) {
            continue;
        }
        ++levels;
        played = seconds;
        if (samples.empty() || seconds >= samples.back().gameSeconds + SAMPLE_PERIOD) {
            samples.push_back({seconds, game.ResidentKb()});
        }
        if (seconds >= SOAK_HOURS * 3600) {
            // Asked to stop as a closed window would: the run ends and the process exits.
            game.Signal(SIGTERM);
            break;
        }
    }
    while (game.ReadLine()) {
    }
    const int status = game.Wait();
    std::string errors;
    for (const auto& report : fs::directory_iterator(reports)) {
        std::ifstream in(report.path());
        errors += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    fs::remove_all(reports);

    EXPECT_GE(played, SOAK_HOURS * 3600) << "the run stopped early after " << levels << " levels";
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_GE(samples.size(), 2u);
    const long first = samples.front().rssKb;
    const long highest = std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
                             return a.rssKb < b.rssKb;
                         })->rssKb;
    EXPECT_GT(first, 0);
    EXPECT_LE(highest - first, GROWTH_ALLOWED_KB) << levels << " levels\n" << Describe(samples);
    std::cout << levels << " levels in " << played / 3600 << " h of game time\n" << Describe(samples);
}

} // namespace
