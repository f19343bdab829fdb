#include "ui/FirstTapHint.h"

#include "engine/GameObject.h"
#include "field/EventsManager.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "services/ads/GdprManager.h"
#include "services/hub/BVManager.h"
#include "ui/PauseController.h"

namespace Brevane {
namespace {

// The consent dialog covers the field: the hint waits until it is answered.
bool ConsentShown()
{
    const GameUtils::BVManager* hub = GameUtils::BVManager::instance.get();
    const GameUtils::GdprManager* consent = hub != nullptr ? hub->gdprManager() : nullptr;
    return consent != nullptr && consent->canvas != nullptr && consent->canvas->activeInHierarchy();
}

} // namespace

void FirstTapHint::Update()
{
    if (hint == nullptr) {
        return;
    }
    const Game* g = game();
    bool due = g != nullptr && g->status() == Game::Status::Playing && DataManager::GetLevel() == 1 &&
               DataManager::GetInt(KEY_DONE, 0) == 0 && !ConsentShown();
    // The tap the game takes for a finger: not one on the pause panel.
    if (due && !PauseController::IsPaused() && EventsManager::IsTouchBegan()) {
        DataManager::SetInt(KEY_DONE, 1);
        due = false;
    }
    for (engine::GameObject* shown : {hint, title}) {
        if (shown != nullptr && shown->activeSelf() != due) {
            shown->SetActive(due);
        }
    }
}

} // namespace Brevane
