#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Which of SDL's renderers the window draws with.
///
/// `Automatic` keeps the renderer SDL opens first (its GL one on most desktops) on a real GPU, and
/// falls back to SDL's software renderer where that GL renderer would rasterise on the CPU anyway:
/// a software GL driver draws the field no faster than SDL's software renderer and keeps a shader
/// compiler and its heap resident, which costs a phone-sized game most of its memory.
class RendererChoice {
public:
    enum class Request { Automatic, Software, Gl };
    enum class Kind { Kept, Software };

    /// The request named on a command line or in a setting: "auto", "software" or "gl"; none for
    /// another name.
    [[nodiscard]] static std::optional<Request> Parse(std::string_view name);
    /// The name `Parse` reads back.
    [[nodiscard]] static std::string_view Name(Request request);

    /// Whether a GL driver that reports itself as `glRenderer` (the GL_RENDERER string) draws on
    /// the CPU.
    [[nodiscard]] static bool IsSoftwareRasterizer(std::string_view glRenderer);

    /// Whether `deviceFolder` (the system's /dev) holds a GPU's device node: a DRM card or render
    /// node, or a node of a driver that bypasses DRM's. Without one no GL driver here can draw on a
    /// GPU.
    [[nodiscard]] static bool HasGpuDevice(const std::filesystem::path& deviceFolder);

    /// Before any renderer is opened: `Software` at once for an automatic request where there is no
    /// GPU, so that no GL driver is loaded only to be given up (its code stays resident); otherwise
    /// `Kept`: open SDL's first renderer and `Choose` once its driver is known.
    [[nodiscard]] static Kind ChooseBeforeOpening(Request request, bool gpuDevice);

    /// What to draw with once SDL opened a renderer for `request`: `accelerated` is what SDL's
    /// renderer info says of it, `glRenderer` the GL driver's own name (empty for a renderer that
    /// is not GL's). Only an automatic request is ever switched.
    [[nodiscard]] static Kind Choose(Request request, bool accelerated, std::string_view glRenderer);
};

} // namespace platform
