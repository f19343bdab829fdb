// The real game in a real window under a virtual X server: `--renderer` picks what draws the
// window, the automatic choice gives up a GL driver that draws on the CPU, and `--frame-stats`
// reports the renderer and every frame the run played.
#include "platform/sdl/RendererChoice.h"
#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::RendererChoice;
using ringburst_support::ChildProcess;
using ringburst_support::VirtualDisplay;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr int FRAMES = 20;

struct Stats {
    std::string renderer;
    std::string glDriver;
    long long frames = 0;
    double meanMs = 0;
    std::string log;
};

class WindowRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ringburst-renderer-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        xvfb = std::make_unique<VirtualDisplay>(140 + getpid() % 10, 600, 1100);
        ASSERT_TRUE(xvfb->up()) << "the virtual X server did not start";
    }
    void TearDown() override
    {
        xvfb.reset();
        fs::remove_all(dir);
    }

    /// A windowed run of `FRAMES` frames with `--renderer name --frame-stats`; what it printed.
    Stats Play(const std::string& name) const
    {
        const fs::path log = dir / ("game-" + name + ".log");
        ChildProcess game({.args = {"--data-dir", (dir / name).string(), "--window", "466x1008", "--frames",
                                    std::to_string(FRAMES), "--renderer", name, "--frame-stats"},
                           .pipeOutput = true,
                           .errorLog = log,
                           .env = {"DISPLAY=" + xvfb->name(), "SDL_AUDIODRIVER=dummy",
                                   "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"}});
        Stats stats;
        for (std::optional<std::string> line = game.ReadLine(); line; line = game.ReadLine()) {
            const std::string tag = "ringburst: renderer ";
            const std::size_t driverAt = line->find(", GL driver \"");
            const std::size_t framesAt = line->rfind("\", frames ");
            if (line->starts_with(tag) && driverAt != std::string::npos && framesAt != std::string::npos) {
                stats.renderer = line->substr(tag.size(), driverAt - tag.size());
                stats.glDriver = line->substr(driverAt + 13, framesAt - driverAt - 13);
                std::sscanf(line->c_str() + framesAt + 10, "%lld, work mean %lf", &stats.frames, &stats.meanMs);
            }
        }
        EXPECT_EQ(game.Wait(), 0) << name;
        std::ifstream in(log);
        stats.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return stats;
    }

    fs::path dir;
    std::unique_ptr<VirtualDisplay> xvfb;
};

TEST_F(WindowRenderer, EachRequestDrawsWithItsRendererAndTheFramesAreReported)
{
    const Stats software = Play("software");
    EXPECT_EQ(software.renderer, "software") << software.log;
    EXPECT_EQ(software.glDriver, "") << "no GL driver is asked";
    EXPECT_EQ(software.frames, FRAMES);
    EXPECT_GT(software.meanMs, 0.0);

    const Stats gl = Play("gl");
    EXPECT_THAT(gl.renderer, StartsWith("opengl")) << gl.log;
    EXPECT_NE(gl.glDriver, "") << "the GL driver names itself";
    EXPECT_EQ(gl.frames, FRAMES);
    EXPECT_THAT(gl.log, Not(HasSubstr("chosen because"))) << "a forced renderer is kept";

    // The automatic choice keeps SDL's first renderer on a GPU only; where there is none, or the
    // GL driver draws on the CPU, the software renderer draws instead, and the log says why.
    const Stats automatic = Play("auto");
    EXPECT_EQ(automatic.frames, FRAMES);
    if (!RendererChoice::HasGpuDevice("/dev")) {
        EXPECT_EQ(automatic.renderer, "software") << automatic.log;
        EXPECT_EQ(automatic.glDriver, "") << "no GL driver is loaded only to be given up";
        EXPECT_THAT(automatic.log, HasSubstr("renderer software, chosen because there is no GPU"));
    } else if (RendererChoice::IsSoftwareRasterizer(gl.glDriver)) {
        EXPECT_EQ(automatic.renderer, "software") << automatic.log;
        EXPECT_THAT(automatic.log, HasSubstr("chosen because the GL driver (" + gl.glDriver + ") draws on the CPU"));
    } else {
        EXPECT_EQ(automatic.renderer, gl.renderer) << automatic.log;
    }
}

} // namespace
