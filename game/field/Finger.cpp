/*
 * Turns one screen touch into a hit on the field. Start maps the touch to a field point, applies
 * the tap to the blocks and diamonds found there, and schedules the object's removal. The hit
 * happens once, in Start; the remaining lifetime only shows the sprite.
 */
#include "field/Finger.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "field/Diamond.h"
#include "field/EventsManager.h"
#include "field/Game.h"
#include "progress/DataManager.h"

namespace Brevane {

// The negative camera z makes f negative, which cancels the reversed subtraction. At 1080 wide and
// z -10, f is -54, so pixel x 1080 gives (540 - 1080) / -54 = 10; the screen centre gives (0,
// rigY).
engine::Vector2 Finger::ScreenToField(engine::Vector2 pixel, int width, int height, float cameraZ, float rigY)
{
    const int hw = width / 2;
    const int hh = height / 2;
    const float f = static_cast<float>(width) / (2 * cameraZ);
    return {(static_cast<float>(hw) - pixel.x) / f, (static_cast<float>(hh) - pixel.y) / f + rigY};
}

void Finger::Start()
{
    Item::Start();
    const float size = DataManager::iFingerSize().GetValue();
    const auto power = static_cast<std::uint64_t>(DataManager::iFingerPower().GetValue());

    const Game* g = game();
    const Cam* rig = g != nullptr ? g->cam() : nullptr;
    // Without a camera, -1 keeps the divisor in ScreenToField from being zero.
    const float cameraZ = rig != nullptr && rig->cam != nullptr ? rig->cam->transform().position().z : -1;
    const float rigY = rig != nullptr ? rig->transform().position().y : 0;
    const engine::Vector2 point = ScreenToField(_touchPosition.value_or(EventsManager::Position()),
                                                engine::Screen::width(), engine::Screen::height(), cameraZ, rigY);
    transform().SetPosition({point.x, point.y, 0});

    // The size is a diameter, so the query takes half of it.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(point, size * 0.5f)) {
        engine::GameObject& o = collider->gameObject();
        if (o.tag == "Block") {
            if (auto* block = o.GetComponent<Block>()) {
                block->Touch(power);
            }
        } else if (o.tag == "Diamond") {
            if (auto* diamond = o.GetComponent<Diamond>()) {
                diamond->Touch();
            }
        }
    }
    Invoke(&Finger::Die, LIFETIME);
    transform().SetLocalScale({size, size, 0});
}

void Finger::Die() { engine::DetachAndDestroy(&gameObject()); }

} // namespace Brevane
