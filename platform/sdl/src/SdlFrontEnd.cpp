/*
 * Runs the game in an SDL window: it picks the video and render drivers, owns the window,
 * renderer, caches and drawers, and drives the engine frame by frame. Open has to succeed before
 * Frame does anything, and Close undoes it in reverse order. Each frame polls events, refreshes
 * the sizes, advances the engine and then draws if the picture may have changed. RunFrame adds
 * timing and the frame cap around that, and Run repeats it until something asks to stop.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include "CanvasDrawer.h"
#include "GeometryBatch.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "WorldDrawer.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDigest.h"
#include "engine/ui/UISystem.h"
#include "platform/sdl/SdlMixer.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// SDL's software renderer, drawing straight into the window's surface rather than through a
// hidden accelerated renderer; for the renderers made after this call.
void UseSoftwareRenderer()
{
    // Override priority is needed because a hint of normal priority loses to an environment
    // variable of the same name.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}

// The name of the first render driver SDL offers that draws through a GPU API; empty for none.
std::string FirstAcceleratedRenderDriver()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
            info.name != nullptr) {
            return info.name;
        }
    }
    return "";
}

// The GL driver's own name (GL_RENDERER) behind the renderer SDL just made, whose context is
// current; empty for a renderer that is not GL's. The browser's WebGL is never questioned.
std::string CurrentGlRenderer(std::string_view rendererName)
{
#ifdef __EMSCRIPTEN__
    (void)rendererName;
    return "";
#else
    // The prefix also matches SDL's OpenGL ES renderers, "opengles" and "opengles2".
    if (!rendererName.starts_with("opengl")) {
        return "";
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Asking SDL for the function avoids linking against a GL library. The call answers for the
    // current context, so this has to run right after the renderer is made.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
#endif
}

// Whether this system has a GPU a GL driver could draw on, by its device nodes in
// `deviceFolder`; presumed where its devices are not files to look at.
bool HasGpuDevice([[maybe_unused]] const std::filesystem::path& deviceFolder)
{
#if defined(__linux__) && !defined(__ANDROID__)
    return RendererChoice::HasGpuDevice(deviceFolder);
#else
    return true;
#endif
}

} // namespace

SdlFrontEnd::SdlFrontEnd(engine::Engine& engine) : _engine(engine), _events(engine.inputQueue()) {}

SdlFrontEnd::~SdlFrontEnd() { Close(); }

std::string SdlFrontEnd::DefaultVideoDriver(const char* display)
{
    // An empty DISPLAY counts as no display, the same as an unset one.
    return display != nullptr && *display != '\0' ? "x11" : "offscreen";
}

SdlFrontEnd::Options SdlFrontEnd::Options::Offscreen(int width, int height)
{
    Options options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.videoDriver = "offscreen";
    options.renderer = RendererChoice::Request::Software;
    options.audio = false;
    return options;
}

// Settles the video driver, then the renderer, then builds everything that depends on them.
// Opening twice keeps the first window and ignores the new options. On failure SDL has been shut
// down again, so the caller has nothing to release.
bool SdlFrontEnd::Open(const Options& options)
{
    assert(!isOpen() && "the front end is already open");
    if (isOpen()) {
        return true;
    }
    assert((options.fpsCap == 30 || options.fpsCap == 60) && "the frame cap is 30 or 60 frames per second");
    _options = options;
    // Where assertions are compiled out, any cap other than 30 becomes 60; a request for 45 runs
    // at 60.
    if (_options.fpsCap != 30) {
        _options.fpsCap = 60;
    }

    // The driver is always named: SDL's own guess may pick a display that is not there.
    const char* fromEnvironment = std::getenv("SDL_VIDEODRIVER");
    // The option wins over SDL_VIDEODRIVER, which wins over the guess from DISPLAY. An empty
    // variable is treated as unset.
    _videoDriver = !options.videoDriver.empty() ? options.videoDriver
                   : fromEnvironment != nullptr && *fromEnvironment != '\0'
                       ? fromEnvironment
                       : DefaultVideoDriver(std::getenv("DISPLAY"));
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, _videoDriver.c_str(), SDL_HINT_OVERRIDE);
    const char* renderFromEnvironment = std::getenv("SDL_RENDER_DRIVER");
    const bool environmentNamesRenderer = renderFromEnvironment != nullptr && *renderFromEnvironment != '\0';
    switch (options.renderer) {
    case RendererChoice::Request::Software:
        UseSoftwareRenderer();
        break;
    case RendererChoice::Request::Gl:
        // If no accelerated driver is listed, the hint is left alone and SDL makes its own pick.
        if (const std::string driver = FirstAcceleratedRenderDriver(); !driver.empty()) {
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        }
        break;
    case RendererChoice::Request::Automatic:
        // The software renderer draws straight into the window's surface rather than through a
        // hidden accelerated renderer (unless the environment says otherwise).
        if (environmentNamesRenderer && std::string_view(renderFromEnvironment) == "software") {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        break;
    }
    // A renderer named in the environment is a deliberate choice, so it turns off both automatic
    // checks below.
    const bool automatic = options.renderer == RendererChoice::Request::Automatic && !environmentNamesRenderer;
    std::string why;
    // The first check needs no window, which spares a machine without a GPU from starting a GL
    // driver just to discard it.
    if (automatic && RendererChoice::ChooseBeforeOpening(options.renderer, HasGpuDevice(options.deviceFolder)) ==
                         RendererChoice::Kind::Software) {
        why = ", chosen because there is no GPU";
        UseSoftwareRenderer();
    }
    // The video driver is picked here, so its hint has to be in place by now.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogError("[SDL] no window: the video driver \"" + _videoDriver + "\" did not start (" +
                                SDL_GetError() + ")");
        SDL_Quit();
        return false;
    }
    // CreateWindowAndRenderer has already logged the reason and cleaned up when it fails.
    if (!CreateWindowAndRenderer()) {
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _rendererName = info.name != nullptr ? info.name : "unknown";
    _glRenderer = CurrentGlRenderer(_rendererName);
    // The second check: a GL driver may itself draw on the CPU, and its name can be read only once
    // a renderer exists.
    if (automatic && _rendererName != "software" &&
        RendererChoice::Choose(options.renderer, (info.flags & SDL_RENDERER_ACCELERATED) != 0, _glRenderer) ==
            RendererChoice::Kind::Software) {
        why = ", chosen because the GL driver (" + (_glRenderer.empty() ? _rendererName : _glRenderer) +
              ") draws on the CPU";
        // The window is replaced along with the renderer, so that both are made under the software
        // hints. The renderer goes first because it draws into the window.
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        SDL_DestroyWindow(_window);
        _window = nullptr;
        UseSoftwareRenderer();
        if (!CreateWindowAndRenderer()) {
            return false;
        }
        SDL_GetRendererInfo(_renderer, &info);
        _rendererName = info.name != nullptr ? info.name : "unknown";
    }

    // A missing font library costs the texts but not the window. The flag tells Close whether
    // there is a library to stop.
    _ttf = TTF_Init() == 0;
    if (!_ttf) {
        engine::Debug::LogError(std::string("[SDL] the font library did not start (") + TTF_GetError() +
                                "); texts are not drawn");
    }
    // The world and canvas drawers are handed the caches and the batch, so those have to exist
    // first; Close resets them in the opposite order.
    _textures = std::make_unique<TextureCache>(_renderer, _stats);
    _batch = std::make_unique<GeometryBatch>(_renderer, _stats);
    _texts = std::make_unique<TextCache>(_renderer, _stats);
    _world = std::make_unique<WorldDrawer>(_renderer, _stats, *_textures, *_batch);
    _canvases = std::make_unique<CanvasDrawer>(_renderer, _stats, *_textures, *_batch, *_texts);

    if (options.audio) {
        OpenAudio();
    }
    UpdateSizes();
    // Clears what an earlier opening may have left behind. The forced redraw and the empty digest
    // make sure the first frame is shown, and the clock is read last so that the time spent
    // opening does not count as game time.
    _paused = false;
    _redraw = true;
    _shownDigest.reset();
    _changedFrames = 0;
    _unchangedFrames = 0;
    _frameTimes = {};
    _lastFrame = SDL_GetPerformanceCounter();
    engine::Debug::Log("[SDL] window " + std::to_string(_drawableWidth) + " x " + std::to_string(_drawableHeight) +
                       " pixels, video driver " + _videoDriver + ", renderer " + _rendererName + why);
    return true;
}

// Makes both or neither: if no renderer can be had, the window is destroyed and SDL shut down
// before returning false. Open calls it a second time when it switches to software.
bool SdlFrontEnd::CreateWindowAndRenderer()
{
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        engine::Debug::LogError(std::string("[SDL] no window: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    // Index -1 lets SDL take the first driver that fits, subject to the render driver hint set in
    // Open.
    _renderer = SDL_CreateRenderer(_window, -1, _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (_renderer == nullptr) {
        engine::Debug::LogWarning(std::string("[SDL] no accelerated renderer (") + SDL_GetError() +
                                  "); drawing in software");
        // Without this the software fallback could still reach the screen through an accelerated
        // renderer, which is what has just failed.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        engine::Debug::LogError(std::string("[SDL] no window: no renderer could be made (") + SDL_GetError() + ")");
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_Quit();
        return false;
    }
    return true;
}

// May be called again after a failure, or later when Open was told to leave audio out; with a
// mixer in place it changes nothing. The audio system owns the mixer, and _mixer merely points to
// it. False means the game goes on without sound.
bool SdlFrontEnd::OpenAudio()
{
    if (_mixer == nullptr) {
        if (std::unique_ptr<SdlMixer> mixer = SdlMixer::Open()) {
            _mixer = &_engine.System<engine::AudioSystem>().SetBackend(std::move(mixer));
        }
    }
    return _mixer != nullptr;
}

// Does nothing when not open, so the destructor may follow an explicit call.
void SdlFrontEnd::Close()
{
    if (!isOpen()) {
        return;
    }
    // The game hears of the end first, while the window, the caches and the sound still exist.
    _engine.ApplicationQuit();
    // The backend is removed only if it is still this front end's mixer; one installed since by
    // someone else stays.
    if (auto* audio = _engine.FindSystem<engine::AudioSystem>();
        audio != nullptr && _mixer != nullptr && audio->backend() == _mixer) {
        audio->RemoveBackend();
    }
    _mixer = nullptr;
    // Drawers go before the caches and the batch they refer to, and all of them before the
    // renderer. Destroying a renderer frees its textures, so a batch that outlived it would
    // destroy its white texture a second time.
    _canvases.reset();
    _world.reset();
    _texts.reset();
    _batch.reset();
    _textures.reset();
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    // The font library stops after the text cache has gone, and only if it was started.
    if (_ttf) {
        TTF_Quit();
        _ttf = false;
    }
    SDL_Quit();
}

// Reads the window's size in window units and the renderer's in pixels, then passes both to the
// event translator, whose letterbox gives the game's screen size. It runs every frame as well as
// on a resize event.
void SdlFrontEnd::UpdateSizes()
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(_renderer, &_drawableWidth, &_drawableHeight);
    // A size may come back as zero, and SetSizes asserts that all four are positive.
    _drawableWidth = std::max(1, _drawableWidth);
    _drawableHeight = std::max(1, _drawableHeight);
    _events.SetSizes(std::max(1, windowWidth), std::max(1, windowHeight), _drawableWidth, _drawableHeight,
                     _options.letterbox);
    // The game's screen is its letterboxed rectangle, for the drawing as for the input.
    engine::Screen::SetSize(_events.letterbox().width(), _events.letterbox().height());
}

void SdlFrontEnd::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (_events.Translate(event)) {
        case SdlEventTranslator::Action::Quit:
            _engine.platform().Quit();
            break;
        case SdlEventTranslator::Action::Escape:
            _engine.inputQueue().Back();
            break;
        case SdlEventTranslator::Action::Screenshot:
            if (onScreenshotKey) {
                onScreenshotKey();
            }
            break;
        case SdlEventTranslator::Action::PauseKey:
            if (onPauseKey) {
                onPauseKey();
            }
            break;
        case SdlEventTranslator::Action::FocusLost:
            if (_options.pauseOnFocusLoss) {
                SetPaused(true);
            }
            break;
        case SdlEventTranslator::Action::FocusGained:
            if (_options.pauseOnFocusLoss) {
                SetPaused(false);
            }
            break;
        case SdlEventTranslator::Action::Resized:
            // Done at once rather than after the loop, so that pointer events later in the same
            // queue are mapped with the new sizes.
            UpdateSizes();
            _redraw = true;
            break;
        case SdlEventTranslator::Action::Exposed:
            // The system may have lost the window's contents although the scene is the same, which
            // the digest cannot tell.
            _redraw = true;
            break;
        case SdlEventTranslator::Action::None:
            break;
        }
    }
}

void SdlFrontEnd::SetPaused(bool paused)
{
    // Several events can report one loss of focus, such as the window's and the app's move to the
    // background. The engine hears of each change once.
    if (paused != _paused) {
        _paused = paused;
        _engine.ApplicationPause(paused);
    }
}

// Draws the whole picture without presenting it, so that DrawIfChanged and SaveScreenshot can
// share it. The order matters: the world, the user interface over it, then the bars over whatever
// spilled past the game's rectangle.
void SdlFrontEnd::Draw()
{
    _stats = {};
    const Letterbox& box = _events.letterbox();
    const SDL_Rect game{box.x(), box.y(), box.width(), box.height()};
    // With this viewport the drawers work in coordinates that start at the game's own corner and
    // are clipped to its rectangle.
    SDL_RenderSetViewport(_renderer, &game);
    _world->Draw(_engine.scene(), box.width(), box.height());
    if (auto* ui = _engine.FindSystem<engine::UISystem>()) {
        _canvases->Draw(*ui, box.height());
    }
    // The bars beside a portrait column continue the field's background (the user interface may
    // have drawn over the clear); screenshots read it all.
    SDL_RenderSetViewport(_renderer, nullptr);
    if (box.width() < _drawableWidth || box.height() < _drawableHeight) {
        // Two full-height bars, left and right. With a drawable of 1600 x 900 and a game 506 wide
        // at x = 547, they cover 0 to 547 and 1053 to 1600.
        const SDL_Rect bars[] = {{0, 0, box.x(), _drawableHeight},
                                 {box.x() + box.width(), 0, _drawableWidth - box.x() - box.width(), _drawableHeight}};
        const engine::Camera* camera = engine::Camera::FindMain(_engine.scene());
        const engine::Color background = camera != nullptr ? camera->backgroundColor : engine::Color::Black();
        SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(std::lround(background.r * 255)),
                               static_cast<Uint8>(std::lround(background.g * 255)),
                               static_cast<Uint8>(std::lround(background.b * 255)), 255);
        SDL_RenderFillRects(_renderer, bars, 2);
    }
    _texts->EndFrame();
    _textures->ReleaseUnused();
}

// Input is polled before the engine runs, so the game reacts to it in the same frame, and drawing
// comes last to show the result. A quit request still lets this frame finish; false then tells the
// caller to stop.
bool SdlFrontEnd::Frame(float seconds)
{
    assert(isOpen() && "open the front end before running frames");
    if (!isOpen()) {
        return false;
    }
    PollEvents();
    UpdateSizes();
    _engine.Frame(seconds);
    DrawIfChanged(seconds);
    return !_engine.platform().quitRequested();
}

void SdlFrontEnd::DrawIfChanged(float seconds)
{
    _sinceDrawn += seconds;
    ++_frameIndex;
    // While every frame shows something new (a level being played), the digest is taken on two
    // frames in a row out of every DIGEST_EVERY only: enough to see things stop moving, for a
    // quarter of its cost.
    const bool busy = _changedFrames >= DIGEST_EVERY;
    // Frames without a sample leave _shownDigest empty, so the first of the two samples always
    // differs and merely records a digest. The second compares with it; if they match,
    // _changedFrames falls to 0, busy ends and every frame is sampled again.
    const bool sample = !busy || _frameIndex % DIGEST_EVERY < 2;
    std::optional<std::uint64_t> digest;
    // Width fills the upper 32 bits and height the lower. Multiplying by an odd number maps
    // different values to different results, so two sizes cannot give the same term, and it
    // spreads the bits before they are mixed into the scene's digest.
    if (sample) {
        // The drawable size is in the digest: the same scene on a new size is a new picture.
        digest = engine::FrameDigest::Of(_engine.scene(), _engine.FindSystem<engine::UISystem>()) ^
                 (static_cast<std::uint64_t>(_drawableWidth) << 32 | static_cast<std::uint32_t>(_drawableHeight)) *
                     0x9e3779b97f4a7c15ULL;
    }
    // A frame without a digest counts as changed, since nothing shows that it is not.
    const bool changed = !digest || digest != _shownDigest;
    _changedFrames = changed ? _changedFrames + 1 : 0;
    _unchangedFrames = changed ? 0 : _unchangedFrames + 1;
    // Besides a changed digest, a forced redraw or too long a time since the last drawing leads to
    // a new picture.
    _lastFrameDrawn = changed || _redraw || _sinceDrawn >= REDRAW_PERIOD_SECONDS;
    if (!_lastFrameDrawn) {
        // A skipped frame reports no drawing work instead of repeating the last frame's counts.
        _stats = {};
        return;
    }
    Draw();
    SDL_RenderPresent(_renderer);
    _shownDigest = digest;
    _redraw = false;
    _sinceDrawn = 0;
}

// Looks at what is already in SDL's queue without gathering new events from the system.
bool SdlFrontEnd::HasPendingEvents() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

bool SdlFrontEnd::RunFrame()
{
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    // Divided in double, because counter values can be too large for a float to hold exactly; only
    // the small result is narrowed.
    const auto seconds = static_cast<float>(static_cast<double>(start - _lastFrame) / static_cast<double>(frequency));
    _lastFrame = start;
    const bool goOn = Frame(seconds);
    // Recorded before the wait below, so the figures show the work of a frame and not the cap.
    _frameTimes.Add(static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency));
    // The cap holds even where vsync is missing (offscreen, some drivers). Idle, the wait is
    // longer and ends with the first event.
    const double budget = idle() ? IDLE_FRAME_SECONDS : 1.0 / _options.fpsCap;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    if (spent < budget) {
        // Rounded down to whole milliseconds: at 60 frames per second, with 10 ms spent, 6.67 ms
        // remain and the wait is 6.
        const auto milliseconds = static_cast<int>((budget - spent) * 1000);
        if (idle()) {
            // Passing null leaves the event in the queue, where the next PollEvents finds it.
            SDL_WaitEventTimeout(nullptr, milliseconds);
        } else {
            SDL_Delay(static_cast<Uint32>(milliseconds));
        }
    }
    return goOn;
}

// Advances the engine by a given time, without the cap or any waiting. The clock is reset
// afterwards so that a later RunFrame without an argument does not count this time again.
bool SdlFrontEnd::RunFrame(float seconds)
{
    const bool goOn = Frame(seconds);
    _lastFrame = SDL_GetPerformanceCounter();
    return goOn;
}

// A maxFrames of zero or less sets no limit. The result includes the frame that ended the loop: if
// perFrame returns false for index 1, two frames have run. Being open is checked each time round,
// since a callback may call Close.
int SdlFrontEnd::Run(int maxFrames, const std::function<bool(int frame)>& perFrame)
{
    int frames = 0;
    while (isOpen() && (maxFrames <= 0 || frames < maxFrames)) {
        const bool goOn = RunFrame();
        const int index = frames++;
        if (!goOn || (perFrame && !perFrame(index))) {
            break;
        }
    }
    return frames;
}

bool SdlFrontEnd::SaveScreenshot(const std::string& path)
{
    if (!isOpen()) {
        engine::Debug::LogError("[SDL] no screenshot: the front end is not open");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no image library; the page's own screenshot serves instead.
    engine::Debug::LogError("[SDL] no screenshot in the browser (" + path + ")");
    return false;
#else
    // Presenting leaves the back buffer's contents undefined, so the picture is drawn again before
    // it is read. Draw ends with the viewport reset, which makes the read cover the bars too.
    Draw();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, _drawableWidth, _drawableHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if the one before it succeeded, so a surface that could not be made is
    // not read into or saved.
    bool saved =
        surface != nullptr &&
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        engine::Debug::LogError(std::string("[SDL] the screenshot was not written: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
#endif
}

} // namespace platform
