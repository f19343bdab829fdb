/*
 * Freezes a level by setting the time scale and physics step to 0 and giving the kept values back
 * later. Pause and Resume both test `_paused` first, so a repeated call changes nothing and a
 * second pause cannot replace the kept values with zeros. Update keeps the pause button in step
 * and stops time again if it restarts.
 */
#include "ui/PauseController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "field/Game.h"

namespace Brevane {

engine::Ref<PauseController> PauseController::_current;

bool PauseController::IsPaused() { return _current && _current->_paused; }

void PauseController::Pause()
{
    const Game* g = game();
    if (_paused || g == nullptr || g->status() != Game::Status::Playing) {
        return;
    }
    _paused = true;
    HoldTime();
    if (panel != nullptr) {
        panel->SetActive(true);
    }
}

void PauseController::HoldTime()
{
    // Both values have to be read before they are set to 0, or the resume would give back a
    // stopped clock.
    _timeScale = engine::Time::timeScale();
    _fixedDeltaTime = engine::Time::fixedDeltaTime();
    engine::Time::SetTimeScale(0);
    engine::Time::SetFixedDeltaTime(0);
}

void PauseController::Resume()
{
    if (!_paused) {
        return;
    }
    _paused = false;
    engine::Time::SetTimeScale(_timeScale);
    engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void PauseController::Toggle()
{
    if (_paused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseController::Awake()
{
    BVBehaviour::Awake();
    _current = this;
    if (buttonResume != nullptr) {
        buttonResume->onClick.AddListener([this] { Resume(); });
    }
    if (buttonPause != nullptr) {
        buttonPause->onClick.AddListener([this] { Pause(); });
    }
}

void PauseController::Update()
{
    const Game* g = game();
    const bool playing = g != nullptr && g->status() == Game::Status::Playing;
    if (buttonPause != nullptr && buttonPause->gameObject().activeSelf() != (playing && !_paused)) {
        buttonPause->gameObject().SetActive(playing && !_paused);
    }
    if (_paused && engine::Time::timeScale() != 0) {
        // Something gave time back under the panel (a video that ended): kept for the resume.
        HoldTime();
    }
}

void PauseController::OnApplicationPause(bool paused)
{
    // Only the pause is handled: when the application comes back, the level stays paused until
    // Resume is called.
    if (paused) {
        Pause();
    }
}

} // namespace Brevane
