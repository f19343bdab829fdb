// The economy simulator on short runs: reproducible output and a chart of the promised size.
#include "SimulateCommand.h"
#include "ReportChart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs the economy simulator for a few game minutes in a scratch directory and checks what it
// leaves there. Run gives each simulation its own subfolder, returns the CSV as text and keeps the
// printed summary for the test to search. Tests then compare whole CSVs, parse their rows or load
// the chart image.
class Simulate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("ringburst-sim-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Runs a short simulation into root/name; answers the CSV's text.
    std::string Run(const std::string& name, std::uint64_t seed, const std::string& strategy = "greedy",
                    double hours = 0.2)
    {
        const SimulateCommand command{.hours = hours, .strategy = strategy, .seed = seed, .out = root / name};
        std::ostringstream summary;
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_EQ(command.Run(summary), 0);
        lastSummary = summary.str();
        // Binary mode leaves line endings untouched for the byte comparison. If the file cannot be
        // opened the result is an empty string.
        std::ifstream csv(root / name / "run.csv", std::ios::binary);
        std::ostringstream text;
        text << csv.rdbuf();
        return text.str();
    }

    std::filesystem::path root;
    // Overwritten by each Run, so it describes the latest simulation only.
    std::string lastSummary;
};

TEST_F(Simulate, TheSameSeedGivesTheSameCsvByteForByte)
{
    const std::string first = Run("a", 7, "greedy", 0.1);
    const std::string second = Run("b", 7, "greedy", 0.1);
    // Two runs without a CSV would both give empty text and compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(Simulate, WritesAHeaderALevelRowPerWinAndAMinuteRowPerGameMinute)
{
    std::istringstream csv(Run("rows", 3));
    std::string header;
    std::getline(csv, header);
    // Searching backwards from position 0 makes this a prefix test, so further columns may follow.
    EXPECT_EQ(header.rfind("time_s,kind,level,balance,total,arena,shape,blocks-health,balls-nb", 0), 0u) << header;
    int minutes = 0;
    int levels = 0;
    int lastLevel = 0;
    std::string line;
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string time;
        std::string kind;
        std::string level;
        std::getline(fields, time, ',');
        std::getline(fields, kind, ',');
        std::getline(fields, level, ',');
        if (kind == "minute") {
            ++minutes;
        } else {
            ASSERT_EQ(kind, "level") << line;
            ++levels;
            EXPECT_GT(std::stoi(level), lastLevel) << "every level row is a new level won: " << line;
        }
        // Updated on minute rows too, so a level row must exceed the row just before it, whatever
        // its kind.
        lastLevel = std::stoi(level);
    }
    // 0.2 h is twelve game minutes.
    EXPECT_EQ(minutes, 12);
    EXPECT_GE(levels, 10);
    EXPECT_NE(lastSummary.find("arena 2x at"), std::string::npos) << lastSummary;
    EXPECT_NE(lastSummary.find("times faster than real time"), std::string::npos) << lastSummary;
}

// The game time and the total of coins earned of the CSV's last row.
std::pair<std::string, unsigned long long> LastTimeAndTotal(const std::string& csv)
{
    // Starting at size - 2 skips the newline that ends the file. For "h\nr\n" the search begins at
    // index 2, finds the newline at 1 and the last row starts at 2.
    const std::size_t start = csv.rfind('\n', csv.size() - 2) + 1;
    std::istringstream fields(csv.substr(start));
    std::string time;
    std::string column;
    std::getline(fields, time, ',');
    // kind, level, balance, then the total.
    for (int i = 0; i < 4; ++i) {
        // Each read replaces the column before it, so the fourth leaves the total.
        std::getline(fields, column, ',');
    }
    return {time, std::stoull(column)};
}

TEST_F(Simulate, AVideosRunEarnsMoreThanGreedyOverTheSameGameTime)
{
    const std::string greedy = Run("greedy", 5, "greedy", 0.05);
    const std::string videos = Run("videos", 5, "videos", 0.05);
    ASSERT_FALSE(greedy.empty());
    ASSERT_FALSE(videos.empty());
    // Only the header lines are compared: both strategies must write the same columns for the
    // total to sit in the same place.
    EXPECT_EQ(videos.substr(0, videos.find('\n')), greedy.substr(0, greedy.find('\n')));
    // The videos run came second, so the summary kept is its own.
    EXPECT_NE(lastSummary.find("videos: "), std::string::npos) << lastSummary;
    const auto [greedyTime, greedyTotal] = LastTimeAndTotal(greedy);
    const auto [videosTime, videosTotal] = LastTimeAndTotal(videos);
    // Equal end times make the totals below comparable.
    EXPECT_EQ(videosTime, greedyTime);
    EXPECT_GT(videosTotal, greedyTotal);
}

TEST_F(Simulate, AVideosRunGivesTheSameCsvForTheSameSeed)
{
    const std::string first = Run("a", 9, "videos", 0.05);
    const std::string second = Run("b", 9, "videos", 0.05);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(Simulate, TheReportIsAPngOfTheChartsSize)
{
    Run("png", 1, "tap-only");
    // IMG_Init returns a set of flags, so the mask picks out the PNG bit alone.
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    SDL_Surface* image = IMG_Load((root / "png" / "report.png").string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, ReportChart::WIDTH);
    EXPECT_EQ(image->h, ReportChart::HEIGHT);
    SDL_FreeSurface(image);
    IMG_Quit();
}

} // namespace
