#pragma once

#include "engine/EngineSystem.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Scene.h"

#include <memory>
#include <vector>

namespace engine {

class Scheduler;
class InputState;

/// The engine: scene, clocks, named calls, input and the engine systems, stepped one frame at a
/// time by a front end. Exactly one engine is current at a time; the static facades (`Time`,
/// `Input`, `Physics2D`, ...) read the current one. `Resources` and `PlayerPrefs` are
/// process-wide instead: they belong to no engine and outlive each, so what is registered or
/// stored stays for the next engine (a restart, a test's next case) until it is replaced. An
/// engine only commits the preference store (end of frame, pause, quit).
///
/// Frame order: (1) advance time; (2) input snapshot, widget clicks; (3) while the physics
/// accumulator holds a fixed step: push transforms, `FixedUpdate`, step, write back, contacts;
/// (4) pending `Start`s, then `Update` in hierarchy order; (5) due named calls and tasks;
/// (6) tweens; (7) deferred destruction; (8) the preference store's transaction.
class Engine {
public:
    /// Makes this engine current. `platform` must outlive it; null uses a built-in desktop one.
    explicit Engine(Platform* platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent();

    /// Runs one frame that lasted `realSeconds` of real time.
    void Frame(float realSeconds);
    /// Runs `count` frames of `realSeconds` each.
    void Frames(int count, float realSeconds);

    [[nodiscard]] Scene& scene() { return *_scene; }
    [[nodiscard]] Platform& platform() { return *_platform; }
    [[nodiscard]] InputQueue& inputQueue() { return _inputQueue; }
    [[nodiscard]] Scheduler& scheduler() { return *_scheduler; }
    [[nodiscard]] InputState& inputState() { return *_inputState; }

    /// Tells every component that the app moved to the background (true) or came back (false).
    void ApplicationPause(bool paused);
    /// Tells every component that the app quits, then commits the preference store. Only the
    /// first call of an engine's life does anything.
    void ApplicationQuit();
    /// Destroys every non-persistent object (a scene load).
    void UnloadScene();

    /// The system of type T, created on first use.
    template <class T>
    [[nodiscard]] T& System()
    {
        if (T* known = KnownSystem<T>()) {
            return *known;
        }
        T* found = nullptr;
        for (const auto& s : _systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        }
        if (found == nullptr) {
            auto created = std::make_unique<T>();
            found = created.get();
            _systems.push_back(std::move(created));
        }
        _knownSystems.push_back({&s_systemKey<T>, found});
        return *found;
    }
    /// The system of type T, or null when it was never used.
    template <class T>
    [[nodiscard]] T* FindSystem() const
    {
        if (T* known = KnownSystem<T>()) {
            return known;
        }
        for (const auto& s : _systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Clock state, read through `Time`.
    // Times are kept in double precision so that hours of play keep millisecond accuracy.
    struct Clock {
        double time = 0;
        float deltaTime = 0;
        double unscaledTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0;
        double accumulator = 0;
        bool inFixedStep = false;
        long long frameCount = 0;
    };
    [[nodiscard]] Clock& clock() { return _clock; }

private:
    /// One address per system type, to look a system up without a dynamic cast per call: the
    /// physics and the interface ask for theirs thousands of times a frame. Not const, so that no
    /// linker folds the keys of two types into one.
    template <class T>
    static inline char s_systemKey = 0;
    struct KnownSystemEntry {
        const char* key;
        void* system;
    };
    template <class T>
    [[nodiscard]] T* KnownSystem() const
    {
        for (const KnownSystemEntry& entry : _knownSystems) {
            if (entry.key == &s_systemKey<T>) {
                return static_cast<T*>(entry.system);
            }
        }
        return nullptr;
    }

    Engine* _previous = nullptr;
    std::unique_ptr<Platform> _ownedPlatform;
    Platform* _platform = nullptr;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<InputState> _inputState;
    InputQueue _inputQueue;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    /// The systems already asked for by type; systems are only added while the engine lives.
    std::vector<KnownSystemEntry> _knownSystems;
    Clock _clock;
    bool _quitSent = false;
};

} // namespace engine
