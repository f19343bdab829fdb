// Which renderer the window keeps, from what SDL and the GL driver say of themselves.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using platform::RendererChoice;
using Kind = RendererChoice::Kind;
using Request = RendererChoice::Request;

TEST(RendererChoice, AutomaticGivesUpOnlyAGlDriverThatDrawsOnTheCpu)
{
    // The telling name may stand anywhere in the driver's string. One hardware row also contains
    // "LLVM", so matching on that word alone would give up a real GPU.
    const struct {
        const char* glRenderer;
        bool accelerated;
        Kind automatic;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, Kind::Software},
        {"softpipe", true, Kind::Software},
        {"Google SwiftShader", true, Kind::Software},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true,
         Kind::Software},
        {"Apple Software Renderer", true, Kind::Software},
        {"Microsoft Basic Render Driver", true, Kind::Software},
        {"Software Rasterizer", true, Kind::Software},
        {"GDI Generic", true, Kind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true, Kind::Kept},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", true, Kind::Kept},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", true, Kind::Kept},
        {"Mali-G78", true, Kind::Kept},
        // A renderer SDL itself calls unaccelerated is software whatever its driver's name.
        {"", false, Kind::Software},
        // A renderer that is not GL's has no driver name to judge.
        {"", true, Kind::Kept},
    };
    for (const auto& c : cases) {
        // Names the row's driver string in a failure message, since the three checks below look
        // the same for every row.
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(RendererChoice::Choose(Request::Automatic, c.accelerated, c.glRenderer), c.automatic);
        // A forced choice is never switched.
        EXPECT_EQ(RendererChoice::Choose(Request::Gl, c.accelerated, c.glRenderer), Kind::Kept);
        EXPECT_EQ(RendererChoice::Choose(Request::Software, c.accelerated, c.glRenderer), Kind::Kept);
    }
}

TEST(RendererChoice, WithoutAGpuAutomaticIsSoftwareBeforeAnyGlDriverIsLoaded)
{
    // The flag tells whether a GPU device was found. Only an automatic request without one is
    // changed. Kept means that the request stands as it is, which is why a forced Software request
    // also yields Kept, even with a GPU present.
    EXPECT_EQ(RendererChoice::ChooseBeforeOpening(Request::Automatic, false), Kind::Software);
    EXPECT_EQ(RendererChoice::ChooseBeforeOpening(Request::Automatic, true), Kind::Kept);
    EXPECT_EQ(RendererChoice::ChooseBeforeOpening(Request::Gl, false), Kind::Kept);
    EXPECT_EQ(RendererChoice::ChooseBeforeOpening(Request::Software, true), Kind::Kept);
}

TEST(RendererChoice, AGpuIsADrmCardOrRenderNodeOrADriversOwnNode)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ringburst-devices-" + std::to_string(getpid()));
    // A framebuffer node, or a dri folder holding neither a card nor a render node, is not enough
    // to count as a GPU.
    const struct {
        std::vector<const char*> nodes;
        bool gpu;
    } cases[] = {
        {{}, false},           {{"null", "tty0", "fb0", "dri/by-path"}, false},
        {{"dri/card0"}, true}, {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},   {{"nvidiactl"}, true},
    };
    for (const auto& c : cases) {
        // Each row starts from an empty folder; otherwise a node left by an earlier row, such as
        // dri/card0, would make the later rows pass by itself.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* node : c.nodes) {
            // A node such as dri/card0 needs its dri folder first, because opening an ofstream
            // creates no folders. The nodes are ordinary files, so the answer has to come from
            // their names and not from their being devices.
            std::filesystem::create_directories((root / node).parent_path());
            std::ofstream(root / node).put('\0');
        }
        EXPECT_EQ(RendererChoice::HasGpuDevice(root), c.gpu) << testing::PrintToString(c.nodes);
    }
    std::filesystem::remove_all(root);
    // A missing folder must give false rather than an exception.
    EXPECT_FALSE(RendererChoice::HasGpuDevice(root)) << "a folder that is not there";
}

TEST(RendererChoice, ReadsBackTheNamesItGivesAndRefusesOthers)
{
    // The round trip ties Name and Parse together without spelling the names out, so renaming a
    // request in only one of the two fails here.
    for (const Request request : {Request::Automatic, Request::Software, Request::Gl}) {
        EXPECT_EQ(RendererChoice::Parse(RendererChoice::Name(request)), request);
    }
    EXPECT_EQ(RendererChoice::Parse("auto"), Request::Automatic);
    // Unknown, empty and differently cased names give no value instead of falling back to
    // Automatic, so the caller can tell a bad name from a choice.
    EXPECT_EQ(RendererChoice::Parse("opengl"), std::nullopt);
    EXPECT_EQ(RendererChoice::Parse(""), std::nullopt);
    EXPECT_EQ(RendererChoice::Parse("Software"), std::nullopt);
}

} // namespace
