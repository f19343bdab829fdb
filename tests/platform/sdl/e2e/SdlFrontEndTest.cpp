/*
 * Feeds real SDL events and scene changes to the SDL front end and checks what comes out in the
 * engine, on the screen and in the audio system. The fixture tests share one pattern: put an event
 * in SDL's queue or change the scene, run one frame with the fixed step FRAME, then read the
 * result, since nothing takes effect until a frame runs. A hook component in the scene records the
 * pause and quit calls that reach the application. The SdlFrontEndOpen tests build their own
 * engine and front end instead, because they check how opening and closing depend on the options
 * and the environment.
 */
#include "SdlScene.h"

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/audio/AudioSystem.h"
#include "platform/sdl/SdlMixer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// Records the application hooks the front end causes.
class AppHooks final : public Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }

    // Kept as a sequence rather than a last value, so a repeated pause or a wrong order shows up
    // in the comparison.
    std::vector<bool> pauses;
    int quits = 0;
};

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlFrontEndRun : public platform::testing::SdlScene {
protected:
    // SDL copies the event into its queue, so passing the address of the local parameter is
    // enough. SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter
    // dropped it. A failed assertion here leaves Push, not the calling test.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // Base classes are constructed before members, so the engine already exists when this
    // initialiser uses it.
    AppHooks* hooks = engine.scene().CreateRoot("Hooks")->AddComponent<AppHooks>();
};

TEST_F(SdlFrontEndRun, PushedMouseEventsReachTheEngineInTheNextFrame)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 233;
    press.button.y = 100;
    Push(press);
    frontEnd.RunFrame(FRAME);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL counts y from the top and the engine from the bottom: in a window 1008 high, y = 100
    // becomes 1008 - 100 = 908, while x stays as it is.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{233, 908}));
    EXPECT_EQ(engine::Screen::width(), 466);
    EXPECT_EQ(engine::Screen::height(), 1008);
}

TEST_F(SdlFrontEndRun, EscapeIsTheBackKeyAndClosingTheWindowQuits)
{
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    Push(escape);
    EXPECT_TRUE(frontEnd.RunFrame(FRAME));
    EXPECT_TRUE(Input::GetBackDown());
    EXPECT_TRUE(frontEnd.RunFrame(FRAME));
    EXPECT_FALSE(Input::GetBackDown()) << "for one frame";
    EXPECT_FALSE(device.quitRequested());

    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    // RunFrame's result tells the loop whether to go on, so the frame that handles the close event
    // already returns false.
    EXPECT_FALSE(frontEnd.RunFrame(FRAME));
    EXPECT_TRUE(device.quitRequested());
}

TEST_F(SdlFrontEndRun, LosingAndRegainingFocusPausesAndResumesOnce)
{
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Two losses handled within one frame must give a single pause; the two gains below arrive in
    // separate frames and must still give a single resume.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(hooks->pauses, std::vector<bool>{true});
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frontEnd.RunFrame(FRAME);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(hooks->pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlFrontEndRun, RunStopsAtItsFrameCountWhenAskedOrWhenTheAppQuits)
{
    EXPECT_EQ(frontEnd.Run(3), 3);
    EXPECT_EQ(engine.clock().frameCount, 3);
    // A frame count of 0 sets no limit, so only the callback ends the run. It returns true for
    // frame 0 and false for frame 1, and the frame it refuses has already run, hence 2.
    EXPECT_EQ(frontEnd.Run(0, [](int frame) { return frame < 1; }), 2);
    device.Quit();
    // A quit requested beforehand does not prevent the first frame: the loop runs it, learns of
    // the quit and stops at 1 of 10.
    EXPECT_EQ(frontEnd.Run(10), 1);
}

TEST_F(SdlFrontEndRun, ClosingTellsTheAppItQuitsOnce)
{
    frontEnd.RunFrame(FRAME);
    frontEnd.Close();
    EXPECT_FALSE(frontEnd.isOpen());
    EXPECT_EQ(hooks->quits, 1);
    frontEnd.Close();
    EXPECT_EQ(hooks->quits, 1);
    engine::LogCapture log;
    EXPECT_FALSE(frontEnd.SaveScreenshot("never-written.png"));
    EXPECT_TRUE(log.Contains("not open"));
}

TEST_F(SdlFrontEndRun, DrawsOnlyTheFramesThatShowSomethingNew)
{
    MakeCamera({0, 0, -4.8f});
    SpriteRenderer* sprite = MakeSprite(Disc(), {0, 0, 0}, Color::White());
    frontEnd.RunFrame(FRAME);
    EXPECT_TRUE(frontEnd.lastFrameDrawn()) << "the first picture";
    // The front end must not be idle before any of these unchanged frames and must be idle right
    // after the last, which pins the threshold exactly.
    for (int i = 0; i < platform::SdlFrontEnd::IDLE_AFTER_FRAMES; ++i) {
        EXPECT_FALSE(frontEnd.idle());
        frontEnd.RunFrame(FRAME);
        EXPECT_FALSE(frontEnd.lastFrameDrawn()) << "unchanged frame " << i;
        EXPECT_EQ(frontEnd.lastFrameStats().itemsDrawn, 0);
    }
    EXPECT_TRUE(frontEnd.idle());

    // Each of these draws the next frame, and only that one.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a sprite moved",
         [&] {
             sprite->transform().SetPosition({0.5f, 0, 0});
         }},
        {"a sprite tinted", [&] { sprite->color = Color::White().WithAlpha(0.5f); }},
        {"the window exposed", [&] { Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED)); }},
    };
    // The cases share one sprite and their changes add up, so each is compared with the picture
    // the previous case left.
    for (const auto& c : cases) {
        frontEnd.RunFrame(FRAME);
        c.change();
        frontEnd.RunFrame(FRAME);
        EXPECT_TRUE(frontEnd.lastFrameDrawn()) << c.what;
        frontEnd.RunFrame(FRAME);
        EXPECT_FALSE(frontEnd.lastFrameDrawn()) << "after " << c.what;
    }

    // Moving for a while, then still: drawn while it moves, and left alone soon after it stops.
    for (int i = 1; i <= 40; ++i) {
        // Starts at 0.01 because i begins at 1; the sprite stood at 0.5, so the first step is a
        // change too.
        sprite->transform().SetPosition({0.01f * static_cast<float>(i), 0, 0});
        frontEnd.RunFrame(FRAME);
        EXPECT_TRUE(frontEnd.lastFrameDrawn()) << "moving, frame " << i;
    }
    int still = 0;
    // The last frame counted is the first one not drawn, so still - 1 frames were drawn after the
    // stop; that is why the limit below adds 1. The cap of 100 turns endless drawing into a
    // failure instead of a hang.
    do {
        frontEnd.RunFrame(FRAME);
        ++still;
    } while (frontEnd.lastFrameDrawn() && still < 100);
    EXPECT_LE(still, platform::SdlFrontEnd::DIGEST_EVERY + 1) << "frames drawn after it stopped";
    frontEnd.RunFrame(FRAME);
    EXPECT_FALSE(frontEnd.lastFrameDrawn());

    // Unchanged, the picture is still drawn again once a period.
    int frames = 1;
    do {
        frontEnd.RunFrame(FRAME);
        ++frames;
    } while (!frontEnd.lastFrameDrawn() && frames < 1000);
    // The undrawn frame that ended the earlier loop is not in this count; the tolerance of 2
    // frames leaves room for it and for rounding.
    EXPECT_NEAR(frames, platform::SdlFrontEnd::REDRAW_PERIOD_SECONDS / FRAME, 2);
}

TEST_F(SdlFrontEndRun, AnIdleLoopWaitsForTheIdlePeriodUnlessAnEventComes)
{
    // One more frame than the threshold, because the first frame draws the first picture and does
    // not count as unchanged.
    for (int i = 0; i <= platform::SdlFrontEnd::IDLE_AFTER_FRAMES; ++i) {
        frontEnd.RunFrame(FRAME);
    }
    ASSERT_TRUE(frontEnd.idle());
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        // Called without a step, unlike elsewhere, since the real waiting time is what is
        // measured.
        frontEnd.RunFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    EXPECT_GE(timed(), 0.9 * platform::SdlFrontEnd::IDLE_FRAME_SECONDS) << "nothing to do: one frame an idle period";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 233;
    press.button.y = 100;
    Push(press);
    // The event waits in the queue when the frame ends: the loop goes on at once to handle it.
    EXPECT_LT(timed(), 0.5 * platform::SdlFrontEnd::IDLE_FRAME_SECONDS);
    frontEnd.RunFrame(FRAME);
    // No release was pushed, so the touch is still held whichever of the two frames picked up the
    // press.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(SdlFrontEndOpen, WithoutAUsableVideoDriverThereIsNoWindowAndTheLogSaysWhy)
{
    engine::LogCapture log;
    Engine engine;
    platform::SdlFrontEnd frontEnd(engine);
    platform::SdlFrontEnd::Options options;
    options.videoDriver = "no-such-driver";
    options.audio = false;
    EXPECT_FALSE(frontEnd.Open(options));
    EXPECT_FALSE(frontEnd.isOpen());
    EXPECT_TRUE(log.Contains("no window"));
    EXPECT_TRUE(log.Contains("no-such-driver"));
}

TEST(SdlFrontEndOpen, TheVideoDriverIsX11WithADisplayAndOffscreenWithout)
{
    EXPECT_EQ(platform::SdlFrontEnd::DefaultVideoDriver(":0"), "x11");
    EXPECT_EQ(platform::SdlFrontEnd::DefaultVideoDriver(""), "offscreen");
    // An unset variable (null) and an empty one both count as having no display.
    EXPECT_EQ(platform::SdlFrontEnd::DefaultVideoDriver(nullptr), "offscreen");
}

TEST(SdlFrontEndOpen, WithAudioTheMixerIsTheEnginesBackendUntilClosed)
{
    // Must precede Open, as SDL reads the variable when it starts audio. The dummy driver lets the
    // mixer open on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    platform::SdlFrontEnd frontEnd(engine);
    platform::SdlFrontEnd::Options options;
    options.videoDriver = "offscreen";
    options.renderer = platform::RendererChoice::Request::Software;
    ASSERT_TRUE(frontEnd.Open(options));
    ASSERT_NE(frontEnd.mixer(), nullptr);
    EXPECT_EQ(engine.System<AudioSystem>().backend(), frontEnd.mixer());
    frontEnd.Close();
    // The engine outlives the closed mixer here, so Close has to detach it or the audio system
    // would keep a dangling pointer.
    EXPECT_EQ(engine.System<AudioSystem>().backend(), nullptr);
}

} // namespace

namespace {

TEST(SdlFrontEndOpen, AutomaticDrawsInSoftwareWithoutAGpuAndGivesUpAGlDriverThatDrawsOnTheCpu)
{
    // Device folders of a system without a GPU and of one with a render node.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ringburst-frontend-devices-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart; clearing first removes what an earlier process
    // with the same id may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "none");
    std::filesystem::create_directories(root / "gpu" / "dri");
    std::ofstream(root / "gpu" / "dri" / "renderD128").put('\0');
    // SDL takes this variable as a renderer choice, which would override the automatic selection
    // being tested.
    unsetenv("SDL_RENDER_DRIVER");
    Engine engine;
    platform::SdlFrontEnd frontEnd(engine);
    platform::SdlFrontEnd::Options options;
    options.videoDriver = "offscreen";
    options.audio = false;

    options.deviceFolder = root / "none";
    ASSERT_TRUE(frontEnd.Open(options));
    EXPECT_EQ(frontEnd.rendererName(), "software");
    EXPECT_EQ(frontEnd.glRenderer(), "") << "no GL driver is loaded only to be given up";
    frontEnd.Close();

    // With a GPU's node SDL's first renderer is opened and judged by its driver's name; the
    // frames draw with what was kept. The GL driver keeps allocations it never frees and is
    // unloaded at exit, so in a sanitizer build its allocations are not reported as leaks.
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler driverAllocations;
#endif
    options.deviceFolder = root / "gpu";
    ASSERT_TRUE(frontEnd.Open(options));
    // Which branch applies depends on the machine running the test, so each outcome is checked
    // against the driver name actually reported.
    if (frontEnd.glRenderer().empty()) {
        EXPECT_EQ(frontEnd.rendererName(), "software") << "SDL had no GL renderer to offer";
    } else if (platform::RendererChoice::IsSoftwareRasterizer(frontEnd.glRenderer())) {
        EXPECT_EQ(frontEnd.rendererName(), "software") << frontEnd.glRenderer();
    } else {
        EXPECT_NE(frontEnd.rendererName(), "software") << frontEnd.glRenderer();
    }
    EXPECT_TRUE(frontEnd.RunFrame(1.0f / 60));
    frontEnd.Close();
    std::filesystem::remove_all(root);
}

} // namespace
