#include "field/X10.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Brevane {

void X10::Start()
{
    engine::Tween::Scale(transform(), {2, 2, 2}, SPEED);
    engine::Tween::MoveRelative(transform(), {0, 2, 0}, SPEED).OnComplete([this] { engine::Destroy(&gameObject()); });
}

void X10::Update()
{
    if (sRenderer == nullptr) {
        return;
    }
    sRenderer->color.a -= engine::Time::deltaTime() / SPEED;
}

} // namespace Brevane
