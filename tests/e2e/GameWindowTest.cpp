// The real game in a real window under a virtual X server: the first level starts by itself, the
// twelve blocks of the first ring show where the camera puts them, clicks break them, the level
// is won and banked, and a stop signal ends the run with the save written.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Starts a program; its standard error goes to `errorLog` (nowhere when empty).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& errorLog = "")
{
    // The extra variables replace inherited ones of the same name (the first match wins).
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return x.rfind(name + "=", 0) == 0; });
        if (!replaced) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.empty() ? "/dev/null" : errorLog.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -(WIFSIGNALED(status) ? WTERMSIG(status) : 1000);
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
        display = ":" + std::to_string(90 + getpid() % 50);
        xvfb = Spawn({"Xvfb", display, "-screen", "0", "600x1100x24", "-nolisten", "tcp"}, {});
        ASSERT_GT(xvfb, 0);
        const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(fs::exists(socket)) << "the virtual X server did not start";
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    }
    void TearDown() override
    {
        if (game > 0) {
            kill(game, SIGKILL);
            Wait(game);
        }
        kill(xvfb, SIGTERM);
        Wait(xvfb);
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
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_EQ(Wait(Spawn(all, Env())), 0);
    }
    /// Clicks at a point of the game's window (window pixels from its top left).
    void ClickAt(double x, double y) const
    {
        Xdo({"search", "--name", "^ringburst$", "mousemove", "--window", "%1", std::to_string(static_cast<int>(x)),
             std::to_string(static_cast<int>(y)), "click", "1"});
    }
    /// F12 makes the game save a screenshot beside its save; waits for a new one.
    Picture Screenshot()
    {
        const fs::path file = dir / "screenshot.png";
        fs::remove(file);
        Xdo({"key", "F12"});
        for (int i = 0; i < 100 && !fs::exists(file); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        std::this_thread::sleep_for(100ms);
        return Picture(file);
    }

    fs::path dir;
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(GameWindow, TheFirstLevelPlaysUnderTheMouseAndTheSaveHoldsTheWin)
{
    game = Spawn({RINGBURST_BINARY, "--data-dir", dir.string(), "--window", "466x1008", "--seed", "3"}, Env(),
                 (dir / "game.log").string());
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(2500ms); // the window opens, play starts, the ad network is ready

    // A first run asks for consent once the ad network is up: the player accepts (the dialog's
    // orange button). A sanitizer build starts slower, so look a few times.
    std::vector<Blob> accept;
    for (int attempt = 0; attempt < 20 && accept.size() != 1; ++attempt) {
        const Picture consent = Screenshot();
        accept = Blobs(consent, 2000, [&consent](int x, int y) { return consent.Orange(x, y); });
        if (accept.size() != 1) {
            std::this_thread::sleep_for(500ms);
        }
    }
    ASSERT_EQ(accept.size(), 1u) << "the consent dialog's accept button";
    ClickAt(accept[0].x, accept[0].y);
    // The arena has covered ring 0 once the blocks are where the camera puts them at scale 3.
    std::this_thread::sleep_for(1500ms);

    const Picture before = Screenshot();
    ASSERT_EQ(before.width, 466);
    ASSERT_EQ(before.height, 1008);
    const std::vector<Blob> blocks = DarkBlobs(before, 200);
    ASSERT_EQ(blocks.size(), 12u) << "the twelve blocks of the first ring";
    // Ring 0 has radius 3; the camera at 1.6 × arena scale (3) shows 4.8 units each side of the
    // centre and sits 0.48 units above it, so the field's centre is 0.48 units below the screen's
    // and a block sits 3 units from it, at 466 / 9.6 pixels a unit.
    const double unit = 466.0 / 9.6;
    for (const Blob& b : blocks) {
        EXPECT_NEAR(std::hypot(b.x - 233, b.y - (504 + 0.48 * unit)), 3 * unit, 4) << b.x << "," << b.y;
    }

    ClickAt(blocks[0].x, blocks[0].y);
    std::this_thread::sleep_for(600ms);
    const Picture afterOne = Screenshot();
    EXPECT_FALSE(afterOne.Dark(static_cast<int>(blocks[0].x), static_cast<int>(blocks[0].y)))
        << "the clicked block broke";
    EXPECT_EQ(DarkBlobs(afterOne, 200).size(), 11u);

    for (std::size_t i = 1; i < blocks.size(); ++i) {
        ClickAt(blocks[i].x, blocks[i].y);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(4s); // the win check, then the level is banked 2 s later
    kill(game, SIGTERM);
    EXPECT_EQ(Wait(game), 0) << Tail(dir / "game.log");
    game = -1;
    EXPECT_EQ(StoredValue(dir / "prefs.db", "LEVEL1"), "2");
    EXPECT_EQ(StoredValue(dir / "prefs.db", "COINS1"), "12");
}

} // namespace
