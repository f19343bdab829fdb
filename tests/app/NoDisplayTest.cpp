// Started with no display, the game either runs what ends by itself or says why it cannot.
#include "support/GameProcess.h"

#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

using ringburst_test::RunGame;

/// Clears an environment variable, or sets it to `value`, for its own life.
class ScopedVariable {
public:
    explicit ScopedVariable(const char* name, const char* value = nullptr) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            _saved = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable()
    {
        if (_saved) {
            setenv(_name, _saved->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _saved;
};

struct Start {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
    /// Opens an (invisible) window.
    bool window;
};

TEST(NoDisplay, AnEndlessWindowedRunSaysWhyAndFailsWhileBoundedRunsStillPlay)
{
    const ScopedVariable display("DISPLAY");
    const ScopedVariable wayland("WAYLAND_DISPLAY");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ringburst-nodisplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (const Start& start : {Start{"windowed", {}, 1, "no display", false},
                               Start{"windowed with a frame count", {"--frames", "3"}, 0, "", true},
                               Start{"headless", {"--headless", "--frames", "3"}, 0, "", false}}) {
        // In a sanitizer build the leak check stays off for a window alone: the video libraries
        // SDL loads keep allocations they never free.
        const std::optional<ScopedVariable> noLeakCheck =
            start.window ? std::optional<ScopedVariable>(std::in_place, "ASAN_OPTIONS", "detect_leaks=0")
                         : std::nullopt;
        std::vector<std::string> args = start.args;
        args.insert(args.end(), {"--data-dir", dir.string()});
        const auto [status, log] = RunGame(args, std::chrono::seconds(60));
        EXPECT_EQ(status, start.status) << start.name << ": " << log;
        EXPECT_NE(log.find(start.says), std::string::npos) << start.name << ": " << log;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
