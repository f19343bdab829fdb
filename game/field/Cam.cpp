/*
 * Turns two inputs into camera placement once per frame: the booster's state, whose changes start
 * and stop an endless shake, and the arena ring's scale, which sets the rig's height and the
 * camera's distance. The shake is handled first, so it still starts and ends when the ring or
 * camera is missing.
 */
#include "field/Cam.h"

#include "bonus/BonusBooster.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "field/AreaLimit.h"
#include "field/Game.h"
#include "progress/Comfort.h"

namespace Brevane {

void Cam::Update()
{
    const bool booster = game != nullptr && game->bonusBooster() != nullptr && game->bonusBooster()->isBonus();
    if (isBonus && !booster) {
        isBonus = false;
        engine::Tweens::Kill(gameObject());
    } else if (!isBonus && booster) {
        // Set even when reduced motion skips the shake, so the choice is made once per booster
        // run.
        isBonus = true;
        // Reduced motion keeps the camera still.
        if (!Comfort::ReducedMotion()) {
            engine::Tweens::ShakePosition(
                transform(), {.duration = 0.1f, .strength = 0.1f, .vibrato = 5, .randomness = 90, .fadeOut = true})
                .SetLoops(-1);
        }
    }

    if (game == nullptr || game->areaLimit() == nullptr || cam == nullptr) {
        return;
    }
    const float s = game->areaLimit()->transform().localScale().x;
    const float y = s * 0.1f * COEF;
    // Move the rig by the change of the placed height only, so a running shake's offset stays.
    engine::Vector3 rig = transform().position();
    rig.y += y - _placedY;
    transform().SetPosition(rig);
    // From scale 10 to 12 the placed height goes from 1.6 to 1.92, so the rig rises by 0.32.
    _placedY = y;
    engine::Vector3 local = cam->transform().localPosition();
    cam->transform().SetLocalPosition({local.x, 0, -(s * COEF)});
}

} // namespace Brevane
