/*
 * Drives the whole engine one frame at a time and answers the static Time queries from the current
 * engine's clock. Frame advances the clock first, then runs input, fixed steps, updates, scheduled
 * calls, late work, destruction and preference writes, so each stage sees the results of those
 * before it. Constructing an engine makes it current and destroying it restores the one before, so
 * nested engines must be destroyed in reverse order of creation.
 */
#include "engine/Engine.h"

#include "DefaultPlatform.h"
#include "InputState.h"
#include "Scheduler.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Engine* s_current = nullptr;
constexpr int MAX_FIXED_STEPS_PER_FRAME = 64;
} // namespace

Engine::Engine(Platform* platform)
    : _previous(s_current), _scene(std::make_unique<Scene>()), _scheduler(std::make_unique<Scheduler>()),
      _inputState(std::make_unique<InputState>())
{
    // A platform passed in stays the caller's and must outlive its use here; only the default one
    // is owned.
    if (platform == nullptr) {
        _ownedPlatform = std::make_unique<DefaultPlatform>();
        platform = _ownedPlatform.get();
    }
    _platform = platform;
    s_current = this;
}

Engine::~Engine()
{
    // The scene goes first, while the engine is still current and its systems exist, since
    // components unregister from systems when they go.
    _scene.reset();
    _scheduler.reset();
    _knownSystems.clear();
    _systems.clear();
    s_current = _previous;
}

Engine& Engine::Current()
{
    assert(s_current != nullptr && "no engine is running");
    return *s_current;
}

bool Engine::HasCurrent() { return s_current != nullptr; }

void Engine::Frame(float realSeconds)
{
    // (1) time
    const float real = std::clamp(realSeconds, 0.0f, Time::MAX_DELTA);
    _clock.unscaledDeltaTime = real;
    _clock.unscaledTime += real;
    // Only game time is scaled: at timeScale 0.5 a real 0.02 s adds 0.01 to `time` and 0.02 to
    // `unscaledTime`.
    _clock.deltaTime = real * _clock.timeScale;
    _clock.time += _clock.deltaTime;
    _scheduler->SetNow(_clock.time, _clock.unscaledTime);

    // (2) input snapshot and widget clicks
    _inputState->Snapshot(_inputQueue);
    // Looping by index stays valid if a system is appended to the list during a call.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->OnInput();
    }

    // (3) physics at a fixed step of game time
    if (_clock.fixedDeltaTime > 0) {
        // Unused time carries over to the next frame: with a 0.02 step and 0.05 accumulated, two
        // steps run and about 0.01 remains.
        _clock.accumulator += _clock.deltaTime;
        int steps = 0;
        while (_clock.accumulator >= _clock.fixedDeltaTime && steps < MAX_FIXED_STEPS_PER_FRAME) {
            // Copied because a hook may change `fixedDeltaTime` during the step; the amount
            // subtracted, added to `fixedTime` and passed to the systems must stay the same.
            const float step = _clock.fixedDeltaTime;
            _clock.accumulator -= step;
            _clock.fixedTime += step;
            // While this is set, Time::deltaTime returns the fixed step, so code shared by fixed
            // and ordinary updates gets the right length.
            _clock.inFixedStep = true;
            for (std::size_t i = 0; i < _systems.size(); ++i) {
                _systems[i]->OnBeforeFixedStep();
            }
            _scene->RunFixedUpdates();
            for (std::size_t i = 0; i < _systems.size(); ++i) {
                _systems[i]->OnFixedStep(step);
            }
            _clock.inFixedStep = false;
            ++steps;
        }
        // At the cap the backlog is dropped, so a tiny step or a high time scale slows physics
        // down rather than piling up work for later frames.
        if (steps == MAX_FIXED_STEPS_PER_FRAME) {
            _clock.accumulator = 0;
        }
    }

    // (4) starts and updates, (5) named calls
    _scene->RunStartsAndUpdates();
    _scheduler->RunDue(_clock.time, _clock.unscaledTime);

    // (6) tweens and other late work
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->OnLateFrame(_clock.deltaTime, _clock.unscaledDeltaTime);
    }

    // (7) deferred destruction
    _scene->FlushDestroyed();
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->OnEndFrame();
    }

    // (8) the frame's preference writes, in one transaction
    PlayerPrefs::CommitFrame();
    // Raised last, so everything in a frame reads the same number.
    ++_clock.frameCount;
}

void Engine::Frames(int count, float realSeconds)
{
    for (int i = 0; i < count; ++i) {
        Frame(realSeconds);
    }
}

void Engine::ApplicationPause(bool paused)
{
    _scene->BroadcastApplicationPause(paused);
    // Saving follows the broadcast, so preferences that components write in their pause hooks are
    // included. Resuming saves nothing here.
    if (paused) {
        PlayerPrefs::Save();
    }
}

void Engine::ApplicationQuit()
{
    // Whoever ends the app first (the window, the app run) tells the components; once is enough.
    if (_quitSent) {
        return;
    }
    // Set before the broadcast, so a component that calls ApplicationQuit from its own hook does
    // not start a second round.
    _quitSent = true;
    _scene->BroadcastApplicationQuit();
    PlayerPrefs::Save();
}

void Engine::UnloadScene()
{
    // Systems hear of the unload only after the scene has been told to unload its objects.
    _scene->UnloadAll();
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->OnSceneUnloaded();
    }
}

float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
float Time::deltaTime()
{
    const Engine::Clock& c = Engine::Current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime); }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
// A step of 0 turns fixed steps off, because Frame skips that stage unless the step is positive.
void Time::SetFixedDeltaTime(float step) { Engine::Current().clock().fixedDeltaTime = std::max(0.0f, step); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().clock().fixedTime); }
long long Time::frameCount() { return Engine::Current().clock().frameCount; }

} // namespace engine
