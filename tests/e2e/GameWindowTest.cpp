// The real game in a real window under a virtual X server: the first level starts by itself, the
// twelve blocks of the first ring show where the camera puts them, clicks break them, the level
// is won and banked, and a stop signal ends the run with the save written. Then the menu after the
// win: a click buys an upgrade, the play button starts the next level.
#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ringburst_support::ChildProcess;
using ringburst_support::VirtualDisplay;

// How many times `text` occurs in the file.
std::size_t Occurrences(const fs::path& file, const std::string& text)
{
    std::ifstream in(file);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

std::string Tail(const fs::path& file)
{
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

struct Pixel {
    int r, g, b;
};

/// A screenshot held in memory, rows from the top.
class Picture {
public:
    Picture() = default;
    explicit Picture(const fs::path& file)
    {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) {
            return;
        }
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        width = rgb->w;
        height = rgb->h;
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
            for (int x = 0; x < width; ++x) {
                _pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
            }
        }
        SDL_FreeSurface(rgb);
    }
    [[nodiscard]] Pixel At(int x, int y) const { return _pixels[static_cast<std::size_t>(y * width + x)]; }
    [[nodiscard]] bool Dark(int x, int y) const
    {
        const Pixel p = At(x, y);
        return p.r < 40 && p.g < 40 && p.b < 40;
    }
    /// The warm orange of accept buttons.
    [[nodiscard]] bool Orange(int x, int y) const
    {
        const Pixel p = At(x, y);
        return p.r > 230 && p.g > 140 && p.g < 200 && p.b < 90;
    }
    /// The deep green of enabled buy buttons.
    [[nodiscard]] bool Green(int x, int y) const
    {
        const Pixel p = At(x, y);
        return p.r < 60 && p.g > 105 && p.g < 150 && p.b > 40 && p.b < 85;
    }
    /// The deep blue of the consent dialog's two answers.
    [[nodiscard]] bool Choice(int x, int y) const
    {
        const Pixel p = At(x, y);
        return p.r > 25 && p.r < 60 && p.g > 60 && p.g < 95 && p.b > 115 && p.b < 150;
    }
    /// The dark grey of the interface's texts.
    [[nodiscard]] bool Ink(int x, int y) const
    {
        const Pixel p = At(x, y);
        return p.r < 110 && p.g < 110 && p.b < 120;
    }
    [[nodiscard]] bool Valid() const { return width > 0 && height > 0; }
    int width = 0;
    int height = 0;

private:
    std::vector<Pixel> _pixels;
};

struct Blob {
    double x = 0;
    double y = 0;
    int size = 0;
};

/// Connected regions of pixels that `match` of at least `minSize` pixels.
template <class Match>
std::vector<Blob> Blobs(const Picture& p, int minSize, Match match)
{
    std::vector<char> seen(static_cast<std::size_t>(p.width * p.height), 0);
    std::vector<Blob> blobs;
    for (int y0 = 0; y0 < p.height; ++y0) {
        for (int x0 = 0; x0 < p.width; ++x0) {
            if (seen[static_cast<std::size_t>(y0 * p.width + x0)] || !match(x0, y0)) {
                continue;
            }
            Blob b;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * p.width + x0)] = 1;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                b.x += x;
                b.y += y;
                ++b.size;
                const int nx[] = {x + 1, x - 1, x, x};
                const int ny[] = {y, y, y + 1, y - 1};
                for (int i = 0; i < 4; ++i) {
                    if (nx[i] < 0 || ny[i] < 0 || nx[i] >= p.width || ny[i] >= p.height) {
                        continue;
                    }
                    auto& s = seen[static_cast<std::size_t>(ny[i] * p.width + nx[i])];
                    if (!s && match(nx[i], ny[i])) {
                        s = 1;
                        stack.emplace_back(nx[i], ny[i]);
                    }
                }
            }
            if (b.size >= minSize) {
                b.x /= b.size;
                b.y /= b.size;
                blobs.push_back(b);
            }
        }
    }
    return blobs;
}

/// Blocks are drawn black.
std::vector<Blob> DarkBlobs(const Picture& p, int minSize)
{
    return Blobs(p, minSize, [&p](int x, int y) { return p.Dark(x, y); });
}

std::vector<Blob> OrangeBlobs(const Picture& p)
{
    return Blobs(p, 2000, [&p](int x, int y) { return p.Orange(x, y); });
}

std::vector<Blob> ChoiceBlobs(const Picture& p)
{
    return Blobs(p, 2000, [&p](int x, int y) { return p.Choice(x, y); });
}

// The window is 466 pixels wide; the interface is laid out on a 1242-pixel-wide reference and
// scaled to the width.
constexpr double WIDTH = 466;
constexpr double HEIGHT = 1008;
constexpr double UI = WIDTH / 1242;
// Ring 0 has radius 3; the camera at 1.6 × arena scale (3) shows 4.8 units each side of the
// centre and sits 0.48 units above it, so the field's centre is 0.48 units below the screen's
// and a block sits 3 units from it, at 466 / 9.6 pixels a unit.
constexpr double UNIT = WIDTH / 9.6;
constexpr double FIELD_X = WIDTH / 2;
constexpr double FIELD_Y = HEIGHT / 2 + 0.48 * UNIT;

bool OnRingZero(const Blob& b) { return std::abs(std::hypot(b.x - FIELD_X, b.y - FIELD_Y) - 3 * UNIT) < 4; }

bool RingBlocksInPlace(const Picture& p)
{
    const std::vector<Blob> blocks = DarkBlobs(p, 200);
    return blocks.size() == 12 && std::all_of(blocks.begin(), blocks.end(), OnRingZero);
}

// The menu's play button: in the 380-high band at the bottom, at (651, 40) in it, 561 × 300.
constexpr double PLAY_X = (651 + 561.0 / 2) * UI;
constexpr double PLAY_Y = HEIGHT - (380 - 40 - 300.0 / 2) * UI;

/// The play button, when it is on screen and done sliding in.
std::optional<Blob> PlayButton(const Picture& p)
{
    for (const Blob& b : OrangeBlobs(p)) {
        if (std::abs(b.x - PLAY_X) < 6 && std::abs(b.y - PLAY_Y) < 6) {
            return b;
        }
    }
    return std::nullopt;
}

// The buy button of the shop's fourth row ("blocks-health", after the two resets and
// "balls-nb"): the list starts under the 440-high top band and the 170-high header; its rows sit
// 320 apart, 10 down in their slot, after a 100-high gap below the resets; a card is 1182 wide,
// centred, and its buy button spans (650, 104) to (954, 264) in it.
constexpr double BUY_X = ((1242 - 1182) / 2.0 + 650 + 152) * UI;
constexpr double BUY_Y = (440 + 170 + 100 + 3 * 320 + 10 + 104 + 80) * UI;

/// The ink of a text inside a box of the screen, cut to its bounding box; rows from the top.
struct Glyphs {
    int width = 0;
    int height = 0;
    std::vector<char> ink;
};

Glyphs InkIn(const Picture& p, double left, double top, double right, double bottom)
{
    int x0 = static_cast<int>(right);
    int y0 = static_cast<int>(bottom);
    int x1 = -1;
    int y1 = -1;
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
            if (p.Ink(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    Glyphs g;
    if (x1 < x0) {
        return g;
    }
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            g.ink.push_back(p.Ink(x, y) ? 1 : 0);
        }
    }
    return g;
}

/// Share of the inked pixels two texts have in common (1 for the same text drawn alike).
double Likeness(const Glyphs& a, const Glyphs& b)
{
    if (a.ink.empty() || b.ink.empty() || std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) {
        return 0;
    }
    int both = 0;
    int either = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y) {
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            const bool inA = a.ink[static_cast<std::size_t>(y * a.width + x)] != 0;
            const bool inB = b.ink[static_cast<std::size_t>(y * b.width + x)] != 0;
            both += inA && inB ? 1 : 0;
            either += inA || inB ? 1 : 0;
        }
    }
    return either > 0 ? static_cast<double>(both) / either : 0;
}

// The HUD's level texts, in its top band: the level at (156, 34), the next one at (846, 34), each
// 240 × 100.
Glyphs LevelText(const Picture& p) { return InkIn(p, 168 * UI, 34 * UI, 396 * UI, 134 * UI); }
Glyphs NextLevelText(const Picture& p) { return InkIn(p, 836 * UI, 34 * UI, 1076 * UI, 134 * UI); }

std::string StoredValue(const fs::path& db, const std::string& key)
{
    sqlite3* handle = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) != nullptr) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(handle);
    return value;
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ringburst-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        xvfb = std::make_unique<VirtualDisplay>(90 + getpid() % 50, 600, 1100);
        ASSERT_TRUE(xvfb->up()) << "the virtual X server did not start";
        display = xvfb->name();
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    }
    void TearDown() override
    {
        game.reset();
        xvfb.reset();
        fs::remove_all(dir);
    }

    std::vector<std::string> Env() const
    {
        // In a sanitizer build the leak check stays off for the windowed game alone: the X11 and
        // D-Bus libraries that SDL loads keep allocations they never free and are unloaded at
        // exit, so their reports carry no usable frames. Headless runs keep the check.
        return {"DISPLAY=" + display, "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
    }
    void Xdo(const std::vector<std::string>& args) const
    {
        ChildProcess xdotool({.args = args, .program = "xdotool", .env = Env()});
        ASSERT_EQ(xdotool.Wait(), 0);
    }
    /// Clicks at a point of the game's window (window pixels from its top left).
    void ClickAt(double x, double y) const
    {
        Xdo({"search", "--name", "^ringburst$", "mousemove", "--window", "%1", std::to_string(static_cast<int>(x)),
             std::to_string(static_cast<int>(y)), "click", "1"});
    }
    /// F12 makes the game save a screenshot beside its save; waits until the game logs that one
    /// is written whole. A key pressed before the window is up is lost: the picture is then
    /// invalid, and the callers ask again.
    Picture Screenshot()
    {
        const fs::path file = dir / "screenshot.png";
        const fs::path log = dir / "game.log";
        const std::size_t saved = Occurrences(log, SCREENSHOT_SAVED);
        fs::remove(file);
        Xdo({"key", "F12"});
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (Occurrences(log, SCREENSHOT_SAVED) == saved && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        return Picture(file);
    }
    /// Screenshots until one is `ready` (frames are slow in a sanitizer build); the last one taken.
    Picture ScreenshotWhen(const std::function<bool(const Picture&)>& ready)
    {
        const auto deadline = std::chrono::steady_clock::now() + POLL_LIMIT;
        Picture shot = Screenshot();
        while (!(shot.Valid() && ready(shot)) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(250ms);
            shot = Screenshot();
        }
        return shot;
    }
    /// Waits until the save holds `value` under `key`; the last value read.
    std::string StoredWhen(const std::string& key, const std::string& value) const
    {
        const auto deadline = std::chrono::steady_clock::now() + POLL_LIMIT;
        std::string stored = StoredValue(dir / "prefs.db", key);
        while (stored != value && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            stored = StoredValue(dir / "prefs.db", key);
        }
        return stored;
    }

    /// Clicks each block and waits for it to break before the next: two clicks that land in one
    /// frame would be one touch moved, not two taps.
    void BreakBlocks(const std::vector<Blob>& blocks)
    {
        std::size_t left = DarkBlobs(Screenshot(), 200).size();
        for (const Blob& b : blocks) {
            ClickAt(b.x, b.y);
            --left;
            const Picture shot = ScreenshotWhen([left](const Picture& p) { return DarkBlobs(p, 200).size() == left; });
            ASSERT_EQ(DarkBlobs(shot, 200).size(), left) << "the block at " << b.x << "," << b.y << " broke";
        }
    }

    /// Starts the game on a fresh save, accepts the consent dialog a first run shows once the ad
    /// network is up (the right one of its two answers) and waits for the first ring's twelve
    /// blocks.
    void StartFirstLevel()
    {
        game = std::make_unique<ChildProcess>(
            ChildProcess::Options{.args = {"--data-dir", dir.string(), "--window", "466x1008", "--seed", "3"},
                                  .errorLog = dir / "game.log",
                                  .env = Env()});
        ASSERT_TRUE(game->started());
        const Picture consent = ScreenshotWhen([](const Picture& p) { return ChoiceBlobs(p).size() == 2; });
        const std::vector<Blob> answers = ChoiceBlobs(consent);
        ASSERT_EQ(answers.size(), 2u) << "the consent dialog's two answers, alike";
        const Blob& accept = answers[0].x > answers[1].x ? answers[0] : answers[1];
        ClickAt(accept.x, accept.y);
        // The arena has covered ring 0 once the blocks are where the camera puts them at scale 3.
        firstLevel = ScreenshotWhen([](const Picture& p) { return RingBlocksInPlace(p); });
        ASSERT_TRUE(firstLevel.Valid());
    }

    /// How long a condition may take to come true on a loaded machine.
    static constexpr auto POLL_LIMIT = 60s;
    static constexpr const char* SCREENSHOT_SAVED = "[App] screenshot saved to";

    fs::path dir;
    std::string display;
    std::unique_ptr<VirtualDisplay> xvfb;
    std::unique_ptr<ChildProcess> game;
    /// The first level's field with its twelve blocks in place.
    Picture firstLevel;
};

TEST_F(GameWindow, TheFirstLevelPlaysUnderTheMouseAndTheSaveHoldsTheWin)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstLevel());
    const Picture& before = firstLevel;
    ASSERT_EQ(before.width, 466);
    ASSERT_EQ(before.height, 1008);
    const std::vector<Blob> blocks = DarkBlobs(before, 200);
    ASSERT_EQ(blocks.size(), 12u) << "the twelve blocks of the first ring";
    for (const Blob& b : blocks) {
        EXPECT_TRUE(OnRingZero(b)) << b.x << "," << b.y;
    }

    ClickAt(blocks[0].x, blocks[0].y);
    const Picture afterOne = ScreenshotWhen([](const Picture& p) { return DarkBlobs(p, 200).size() == 11; });
    ASSERT_TRUE(afterOne.Valid());
    EXPECT_FALSE(afterOne.Dark(static_cast<int>(blocks[0].x), static_cast<int>(blocks[0].y)))
        << "the clicked block broke";
    EXPECT_EQ(DarkBlobs(afterOne, 200).size(), 11u);

    ASSERT_NO_FATAL_FAILURE(BreakBlocks({blocks.begin() + 1, blocks.end()}));
    // The win check, then the level is banked 2 s later.
    EXPECT_EQ(StoredWhen("LEVEL1", "2"), "2");
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << Tail(dir / "game.log");
    game.reset();
    EXPECT_EQ(StoredValue(dir / "prefs.db", "LEVEL1"), "2");
    EXPECT_EQ(StoredValue(dir / "prefs.db", "COINS1"), "12");
}

TEST_F(GameWindow, AfterTheWinTheMenuSellsAnUpgradeForAClickAndPlayStartsTheNextLevel)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstLevel());
    ASSERT_NO_FATAL_FAILURE(BreakBlocks(DarkBlobs(firstLevel, 200)));

    const Picture menu = ScreenshotWhen([](const Picture& p) { return PlayButton(p).has_value(); });
    ASSERT_TRUE(menu.Valid());
    const std::optional<Blob> play = PlayButton(menu);
    ASSERT_TRUE(play.has_value()) << "the menu's play button at " << PLAY_X << "," << PLAY_Y;
    EXPECT_GT(play->size, 10000) << "most of the 210 × 112 button is orange";
    EXPECT_EQ(DarkBlobs(menu, 200).size(), 0u) << "the menu covers the field";
    ASSERT_EQ(StoredWhen("COINS1", "12"), "12") << "the win's coins are banked";
    ASSERT_EQ(StoredWhen("LEVEL1", "2"), "2");
    EXPECT_EQ(StoredValue(dir / "prefs.db", "BLOCKS-HEALTH1"), "") << "nothing bought yet";

    // 12 coins afford "blocks-health" at 10: its buy button is enabled, so drawn green.
    const std::vector<Blob> green = Blobs(menu, 1000, [&menu](int x, int y) { return menu.Green(x, y); });
    const auto buy = std::find_if(green.begin(), green.end(),
                                  [](const Blob& b) { return std::abs(b.x - BUY_X) < 6 && std::abs(b.y - BUY_Y) < 6; });
    ASSERT_NE(buy, green.end()) << "the enabled buy button of \"blocks-health\" at " << BUY_X << "," << BUY_Y;
    ClickAt(buy->x, buy->y);
    EXPECT_EQ(StoredWhen("BLOCKS-HEALTH1", "2"), "2") << "the upgrade rose a level";
    EXPECT_EQ(StoredWhen("COINS1", "2"), "2") << "and cost 10 coins";

    ClickAt(play->x, play->y);
    const Picture next = ScreenshotWhen([](const Picture& p) { return RingBlocksInPlace(p) && !PlayButton(p); });
    ASSERT_TRUE(next.Valid());
    EXPECT_FALSE(PlayButton(next).has_value()) << "the menu closed";
    EXPECT_TRUE(RingBlocksInPlace(next)) << "the field shows again with its first ring";

    // The first level read 1 and 2; the next reads 2 and 3: its level text is drawn as the first
    // level's next-level text, and both texts changed.
    const Glyphs one = LevelText(firstLevel);
    const Glyphs two = NextLevelText(firstLevel);
    ASSERT_FALSE(one.ink.empty());
    ASSERT_FALSE(two.ink.empty());
    EXPECT_GT(Likeness(LevelText(next), two), 0.9) << "the level text reads 2";
    EXPECT_LT(Likeness(LevelText(next), one), 0.7) << "the level text no longer reads 1";
    EXPECT_LT(Likeness(NextLevelText(next), two), 0.7) << "the next-level text moved on from 2";
    EXPECT_LT(Likeness(NextLevelText(next), one), 0.7) << "nor 1";

    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << Tail(dir / "game.log");
    game.reset();
    EXPECT_EQ(StoredValue(dir / "prefs.db", "BLOCKS-HEALTH1"), "2");
    EXPECT_EQ(StoredValue(dir / "prefs.db", "COINS1"), "2");
}

// The HUD's settings button, shown between levels: at (12, 12) in the top band, 144 × 144.
constexpr double SETTINGS_X = (12 + 72) * UI;
constexpr double SETTINGS_Y = (12 + 72) * UI;

TEST_F(GameWindow, EscClosesTheSettingsPopup)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstLevel());
    for (const Blob& b : DarkBlobs(firstLevel, 200)) {
        ClickAt(b.x, b.y);
        std::this_thread::sleep_for(60ms);
    }
    const Picture menu = ScreenshotWhen([](const Picture& p) { return PlayButton(p).has_value(); });
    ASSERT_TRUE(PlayButton(menu).has_value());

    // The popup's backdrop dims the play button out of its orange.
    ClickAt(SETTINGS_X, SETTINGS_Y);
    const Picture open = ScreenshotWhen([](const Picture& p) { return !PlayButton(p).has_value(); });
    ASSERT_FALSE(PlayButton(open).has_value()) << "the settings popup opened";

    Xdo({"key", "Escape"});
    const Picture closed = ScreenshotWhen([](const Picture& p) { return PlayButton(p).has_value(); });
    EXPECT_TRUE(PlayButton(closed).has_value()) << "Esc closed the popup";
    // A second Esc with no popup open changes nothing.
    Xdo({"key", "Escape"});
    EXPECT_TRUE(PlayButton(Screenshot()).has_value());

    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << Tail(dir / "game.log");
}

TEST_F(GameWindow, ThePKeyPausesTheLevelAndResumesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstLevel());
    // The play time is stored once a second of play: it shows whether game time runs.
    const auto playTime = [this] { return StoredValue(dir / "prefs.db", "STAT_PLAYTIME_MS1"); };
    const auto changesFrom = [&](const std::string& value) {
        const auto deadline = std::chrono::steady_clock::now() + POLL_LIMIT;
        while (playTime() == value && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
        }
        return playTime() != value;
    };
    ASSERT_TRUE(changesFrom("")) << "a second of play is counted";

    Xdo({"key", "p"});
    std::this_thread::sleep_for(1500ms);
    const std::string paused = playTime();
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(playTime(), paused) << "no game time passes while paused";

    Xdo({"key", "p"});
    EXPECT_TRUE(changesFrom(paused)) << "P resumes the level";
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << Tail(dir / "game.log");
}

} // namespace
