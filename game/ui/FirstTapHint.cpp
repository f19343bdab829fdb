#include "ui/FirstTapHint.h"

#include "engine/GameObject.h"
#include "field/EventsManager.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "ui/PauseController.h"

namespace Brevane {

void FirstTapHint::Update()
{
    if (hint == nullptr) {
        return;
    }
    const Game* g = game();
    bool due = g != nullptr && g->status() == Game::Status::Playing && DataManager::GetLevel() == 1 &&
               DataManager::GetInt(KEY_DONE, 0) == 0;
    // The tap the game takes for a finger: not one on the pause panel.
    if (due && !PauseController::IsPaused() && EventsManager::IsTouchBegan()) {
        DataManager::SetInt(KEY_DONE, 1);
        due = false;
    }
    if (hint->activeSelf() != due) {
        hint->SetActive(due);
    }
}

} // namespace Brevane
