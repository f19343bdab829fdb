// Started with no display, the game either runs what ends by itself or says why it cannot.
#include "support/GameProcess.h"

#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

using ringburst_test::RunGame;

/// Clears an environment variable for the test's life.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : _name(name)
    {
        if (const char* value = std::getenv(name)) {
            _saved = value;
        }
        unsetenv(name);
    }
    ~WithoutVariable()
    {
        if (_saved) {
            setenv(_name, _saved->c_str(), 1);
        }
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _saved;
};

struct Start {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST(NoDisplay, AnEndlessWindowedRunSaysWhyAndFailsWhileBoundedRunsStillPlay)
{
    const WithoutVariable display("DISPLAY");
    const WithoutVariable wayland("WAYLAND_DISPLAY");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ringburst-nodisplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (const Start& start :
         {Start{"windowed", {}, 1, "no display"}, Start{"windowed with a frame count", {"--frames", "3"}, 0, ""},
          Start{"headless", {"--headless", "--frames", "3"}, 0, ""}}) {
        std::vector<std::string> args = start.args;
        args.insert(args.end(), {"--data-dir", dir.string()});
        const auto [status, log] = RunGame(args, std::chrono::seconds(60));
        EXPECT_EQ(status, start.status) << start.name << ": " << log;
        EXPECT_NE(log.find(start.says), std::string::npos) << start.name << ": " << log;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
