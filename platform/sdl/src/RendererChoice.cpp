/*
 * Decides whether to draw with SDL's software renderer or to keep the renderer SDL would use
 * anyway. The choice has two stages: ChooseBeforeOpening() looks only at whether a GPU device
 * exists, and Choose() judges the renderer that was really made. An explicit request is kept in
 * both.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

// Names the CPU rasterisers of GL drivers give themselves: Mesa's two, the one browsers and
// emulators ship, and the generic fallbacks of other systems.
constexpr std::array<std::string_view, 7> SOFTWARE_RASTERIZERS = {
    "llvmpipe",          "softpipe",    "swiftshader",        "software rasterizer",
    "software renderer", "gdi generic", "basic render driver"};

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

} // namespace

std::optional<RendererChoice::Request> RendererChoice::Parse(std::string_view name)
{
    // Going through Name() keeps parsing and printing in step. The match is exact, so "GL" gives
    // nullopt.
    for (const Request request : {Request::Automatic, Request::Software, Request::Gl}) {
        if (name == Name(request)) {
            return request;
        }
    }
    return std::nullopt;
}

std::string_view RendererChoice::Name(Request request)
{
    switch (request) {
    case Request::Software:
        return "software";
    case Request::Gl:
        return "gl";
    case Request::Automatic:
        break;
    }
    return "auto";
}

bool RendererChoice::IsSoftwareRasterizer(std::string_view glRenderer)
{
    // Drivers add details around the name, as in "llvmpipe (LLVM, 256 bits)", so the lowered text
    // is searched for each lower-case entry instead of compared whole.
    const std::string lowered = Lowered(glRenderer);
    return std::any_of(SOFTWARE_RASTERIZERS.begin(), SOFTWARE_RASTERIZERS.end(),
                       [&](std::string_view name) { return lowered.find(name) != std::string::npos; });
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& deviceFolder)
{
    // With an error code, a missing "dri" folder gives an empty loop rather than an exception, and
    // the checks below still run.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(deviceFolder / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists(deviceFolder / "nvidia0", error) ||
           std::filesystem::exists(deviceFolder / "nvidiactl", error);
}

RendererChoice::Kind RendererChoice::ChooseBeforeOpening(Request request, bool gpuDevice)
{
    return request == Request::Automatic && !gpuDevice ? Kind::Software : Kind::Kept;
}

RendererChoice::Kind RendererChoice::Choose(Request request, bool accelerated, std::string_view glRenderer)
{
    if (request != Request::Automatic) {
        return Kind::Kept;
    }
    // Without acceleration the GL name no longer matters; an accelerated renderer with an empty
    // name is kept.
    return !accelerated || IsSoftwareRasterizer(glRenderer) ? Kind::Software : Kind::Kept;
}

} // namespace platform
