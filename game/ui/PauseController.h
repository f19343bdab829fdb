#pragma once

#include "engine/Ref.h"
#include "services/hub/BVBehaviour.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Brevane {

/// The pause of a level: the pause button shown during play, the P key and a lost focus stop game
/// time and physics and show a panel; a tap anywhere on it gives them back exactly as they were.
/// Outside play there is nothing to pause.
class PauseController : public BVBehaviour {
public:
    /// The full-screen panel shown while paused; hidden otherwise.
    engine::GameObject* panel = nullptr;
    /// Covers the panel: a tap on it resumes.
    engine::Button* buttonResume = nullptr;
    /// In the play screen's top band; shown only during play.
    engine::Button* buttonPause = nullptr;

    /// True while a level is paused by the live controller.
    [[nodiscard]] static bool IsPaused();

    [[nodiscard]] bool paused() const { return _paused; }
    /// Pauses a level being played; does nothing otherwise.
    void Pause();
    void Resume();
    /// The P key: pauses during play, resumes while paused.
    void Toggle();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    /// Keeps the time scale and physics step for the resume and stops both.
    void HoldTime();

    static engine::Ref<PauseController> _current;
    bool _paused = false;
    // The time scale and physics step to give back.
    float _timeScale = 1;
    float _fixedDeltaTime = 0;
};

} // namespace Brevane
