/*
 * Reads the current input snapshot on each call and stores nothing, so both queries must run in
 * the frame of the touch to agree.
 */
#include "field/EventsManager.h"

#include "engine/Input.h"

namespace Brevane {

bool EventsManager::IsTouchBegan()
{
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

engine::Vector2 EventsManager::Position()
{
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Began) {
            return t.position;
        }
    }
    return engine::Input::mousePosition();
}

} // namespace Brevane
