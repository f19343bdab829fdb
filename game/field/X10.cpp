/*
 * Runs two tweens and a per-frame alpha fade side by side over the same SPEED duration; the end of
 * the rise destroys the object, ending the fade.
 */
#include "field/X10.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Brevane {

void X10::Start()
{
    engine::Tweens::Scale(transform(), 2, SPEED);
    engine::Tweens::MoveBy(transform(), {0, 2, 0}, SPEED).OnComplete([this] { engine::Destroy(&gameObject()); });
}

void X10::Update()
{
    if (sRenderer == nullptr) {
        return;
    }
    sRenderer->color.a -= engine::Time::deltaTime() / SPEED;
}

} // namespace Brevane
