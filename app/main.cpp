// ringburst: command line, front-end choice and the main loop.
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessPlatform.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"ringburst: rings of blocks, balls and rockets"};
    app.set_version_flag("--version", RINGBURST_VERSION);
    bool headless = false;
    int frames = 180;
    app.add_flag("--headless", headless, "run without a window");
    app.add_option("--frames", frames, "frames to run, then quit")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    platform::HeadlessPlatform platform;
    engine::Engine engine(&platform);
    engine.Frames(frames, 1.0f / 60.0f);
    std::printf("ringburst: ran %d headless frames (%.2f s of game time)\n", frames,
                static_cast<double>(engine.clock().time));
    return 0;
}
