#pragma once

#include "platform/sdl/DrawStats.h"
#include "platform/sdl/FrameTimes.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

class CanvasDrawer;
class GeometryBatch;
class SdlMixer;
class TextCache;
class TextureCache;
class WorldDrawer;

/// The desktop front end: a window that shows the engine's scene, feeds it the mouse, touches and
/// keys, plays its sounds and runs its frames.
///
/// The app creates the engine (with an `SdlPlatform`), then `Open`s the front end and calls
/// `Run` or `RunFrame`; `Close` (or the destructor) ends it. The engine must outlive the front end.
/// Each frame: SDL's events become input (`SdlEventTranslator`; Esc is the back key, which closes
/// the top popup), focus changes become
/// `Engine::ApplicationPause`, the engine runs one frame, the field is drawn through the scene's
/// camera and the canvases on top, and the frame waits for the cap. Closing the window asks the
/// platform to quit.
///
/// A frame that shows nothing new (its `FrameDigest` is the last drawn one's) is not drawn, and
/// once a few frames in a row showed nothing new the front end is idle: real-time frames then
/// come every IDLE_FRAME_SECONDS, or at once when an event arrives, so a paused game or a menu
/// left alone costs next to nothing while its timers still run and show.
class SdlFrontEnd {
public:
    struct Options {
        /// Window size in window coordinates; portrait by default.
        int width = 466;
        int height = 1008;
        std::string title = "ringburst";
        /// Frames per second at most: 30 or 60.
        int fpsCap = 60;
        bool vsync = true;
        /// SDL's video driver; empty picks "x11" when DISPLAY is set and "offscreen" otherwise.
        std::string videoDriver;
        /// The renderer to draw with. `Automatic` honours SDL_RENDER_DRIVER when it is set, and
        /// otherwise keeps SDL's first renderer unless its GL driver draws on the CPU
        /// (`RendererChoice`); `Gl` is SDL's first accelerated renderer whatever its driver.
        RendererChoice::Request renderer = RendererChoice::Request::Automatic;
        /// Where an automatic request looks for a GPU's device nodes (Linux; presumed elsewhere).
        std::filesystem::path deviceFolder = "/dev";
        /// Opens the audio device; without one the game is silent.
        bool audio = true;
        /// Shows the portrait game in a centred column of a landscape window; off for pictures
        /// that are not the game, which fill the window.
        bool letterbox = true;
        /// The window losing the focus pauses the app. A browser tab pauses when hidden instead,
        /// which its front end reports through `SetPaused`.
        bool pauseOnFocusLoss = true;

        /// A window nobody sees, drawn by the software renderer, silent: for screenshots and
        /// pictures made without a display.
        static Options Offscreen(int width, int height);
    };

    /// Frames in a row that showed nothing new before the front end counts as idle.
    static constexpr int IDLE_AFTER_FRAMES = 3;
    /// Once this many frames in a row showed something new, the digest is taken on two frames in
    /// a row of every this many.
    static constexpr int DIGEST_EVERY = 8;
    /// Time between two frames while idle, in seconds, unless an event comes first.
    static constexpr double IDLE_FRAME_SECONDS = 0.1;
    /// A picture is drawn at least this often, in seconds, changed or not.
    static constexpr double REDRAW_PERIOD_SECONDS = 5;

    explicit SdlFrontEnd(engine::Engine& engine);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    /// The video driver to ask for when none is given: "x11" with a display, "offscreen" without.
    [[nodiscard]] static std::string DefaultVideoDriver(const char* display);

    /// Opens the window, its renderer and (if asked) the mixer, installed in the engine's audio
    /// system. False, with a log line saying why, when no window can be had.
    bool Open(const Options& options);
    /// Opens the mixer and installs it in the engine's audio system, unless it is open already;
    /// for front ends that may only start sound later (a browser, after the first touch). Whether
    /// a mixer is open.
    bool OpenAudio();
    /// Runs one frame that lasted the real time since the previous one. False once the app
    /// should stop (the window was closed or the platform asked to quit).
    bool RunFrame();
    /// Runs one frame that lasted `seconds` (tests, recordings), without waiting for the cap.
    bool RunFrame(float seconds);
    /// Runs frames until the app should stop or `maxFrames` ran (0 or less: no limit).
    /// `perFrame`, when given, is called after every frame with its index and may stop the run
    /// by answering false. Returns the number of frames run.
    int Run(int maxFrames, const std::function<bool(int frame)>& perFrame = {});
    /// Writes a PNG of the current scene as the frames draw it (it is drawn again, which changes
    /// nothing in the scene, so it is the last frame's picture unless the scene changed since).
    /// False, logged, when nothing is open or the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    /// Pauses or resumes the app (`Engine::ApplicationPause`) as a focus change does; a call that
    /// changes nothing is ignored, so several sources (focus, a page going hidden) can report it.
    void SetPaused(bool paused);
    /// Ends the front end: the engine's components hear that the app quits
    /// (`Engine::ApplicationQuit`), then the mixer, the window and SDL close.
    void Close();

    [[nodiscard]] bool isOpen() const { return _window != nullptr; }
    /// The render driver in use ("software", "opengl", ...).
    [[nodiscard]] const std::string& rendererName() const { return _rendererName; }
    /// The GL driver's name (its GL_RENDERER string) when SDL opened a GL renderer, even one that
    /// was then given up for the software renderer; empty otherwise.
    [[nodiscard]] const std::string& glRenderer() const { return _glRenderer; }
    /// The video driver in use.
    [[nodiscard]] const std::string& videoDriver() const { return _videoDriver; }
    /// The drawable size in pixels, which is the engine's `Screen` size.
    [[nodiscard]] int drawableWidth() const { return _drawableWidth; }
    [[nodiscard]] int drawableHeight() const { return _drawableHeight; }
    /// What the last frame's drawing took; all zero for a frame not drawn.
    [[nodiscard]] const DrawStats& lastFrameStats() const { return _stats; }
    /// Whether the last frame was drawn (it showed something new, or a redraw was due).
    [[nodiscard]] bool lastFrameDrawn() const { return _lastFrameDrawn; }
    /// The next frame is drawn even when it shows nothing new (a reader of the picture waits for it).
    void RequestRedraw() { _redraw = true; }
    /// The last IDLE_AFTER_FRAMES frames showed nothing new: the next frame may wait.
    [[nodiscard]] bool idle() const { return _unchangedFrames >= IDLE_AFTER_FRAMES; }
    /// An event waits in SDL's queue (input, a window change); an idle loop runs a frame at once.
    [[nodiscard]] static bool HasPendingEvents();
    /// The work of each frame run in real time (`RunFrame()`: events, engine, drawing and
    /// presenting, not the wait for the cap) since the front end opened. Where presenting waits
    /// for the display's refresh (vsync on a GPU), a frame's work reads as up to a whole refresh.
    [[nodiscard]] const FrameTimes& frameTimes() const { return _frameTimes; }
    /// The mixer, or null when audio is off or did not open.
    [[nodiscard]] SdlMixer* mixer() const { return _mixer; }
    [[nodiscard]] SdlEventTranslator& events() { return _events; }

    /// Called when F12 is pressed; the app saves a screenshot where it keeps its files.
    std::function<void()> onScreenshotKey;
    /// Called when P is pressed; the app pauses or resumes the level.
    std::function<void()> onPauseKey;

private:
    bool Frame(float seconds);
    /// The window and a renderer for it, as the hints now set ask; false, logged, with SDL
    /// closed, when either cannot be made.
    bool CreateWindowAndRenderer();
    void PollEvents();
    void UpdateSizes();
    void Draw();
    /// Draws and presents the frame unless it shows what the last drawn one showed.
    void DrawIfChanged(float seconds);

    engine::Engine& _engine;
    SdlEventTranslator _events;
    Options _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<GeometryBatch> _batch;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<WorldDrawer> _world;
    std::unique_ptr<CanvasDrawer> _canvases;
    SdlMixer* _mixer = nullptr;
    DrawStats _stats;
    FrameTimes _frameTimes;
    std::string _rendererName;
    std::string _glRenderer;
    std::string _videoDriver;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    Uint64 _lastFrame = 0;
    /// The digest of the picture on screen; none when it was drawn without one.
    std::optional<std::uint64_t> _shownDigest;
    int _changedFrames = 0;
    long long _frameIndex = 0;
    /// Set when the picture must be drawn whatever the digest says (opened, resized, exposed).
    bool _redraw = true;
    bool _lastFrameDrawn = false;
    int _unchangedFrames = 0;
    /// Seconds since the last frame drawn.
    double _sinceDrawn = 0;
    bool _paused = false;
    bool _ttf = false;
};

} // namespace platform
