/*
 * Builds the ready-made tweens and hands them to the TweenSystem. Each call picks a property and a
 * mode, sets any extras and returns the tween by reference, so callers can chain settings before
 * it first advances.
 */
#include "engine/tween/Tweens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine {

namespace {

Tween& Add(Tween* tween)
{
    // Ownership passes to the system here; callers must not delete the tween.
    return Engine::Current().System<TweenSystem>().Add(std::unique_ptr<Tween>(tween));
}

} // namespace

Tween& Tweens::Move(Transform& target, Vector3 position, float duration)
{
    return Add(
        new Tween(target.gameObject(), Tween::Property::Position, Tween::Mode::To, position, duration));
}

Tween& Tweens::LocalMove(Transform& target, Vector3 position, float duration)
{
    return Add(
        new Tween(target.gameObject(), Tween::Property::LocalPosition, Tween::Mode::To, position, duration));
}

Tween& Tweens::MoveBy(Transform& target, Vector3 offset, float duration)
{
    // Relative and in local space, so it combines with other changes to the local position.
    return Add(
        new Tween(target.gameObject(), Tween::Property::LocalPosition, Tween::Mode::By, offset, duration));
}

Tween& Tweens::AnchorPosX(RectTransform& target, float x, float duration)
{
    auto* tween = new Tween(target.gameObject(), Tween::Property::AnchoredPosition, Tween::Mode::To,
                            {x, 0, 0}, duration);
    // Limits writing to x, so the zeros given for y and z are never applied.
    tween->_axes = Tween::AXIS_X;
    return Add(tween);
}

Tween& Tweens::Scale(Transform& target, Vector3 scale, float duration)
{
    return Add(new Tween(target.gameObject(), Tween::Property::LocalScale, Tween::Mode::To, scale, duration));
}

Tween& Tweens::Scale(Transform& target, float scale, float duration)
{
    return Scale(target, Vector3{scale, scale, scale}, duration);
}

Tween& Tweens::ShakePosition(Transform& target, const ShakeDef& shake)
{
    auto* tween = new Tween(target.gameObject(), Tween::Property::LocalPosition, Tween::Mode::Shake, {},
                            shake.duration);
    tween->_shake = shake;
    // Each shake gets its own seed from the system, before the first Advance draws its turning
    // points.
    tween->_random.seed(Engine::Current().System<TweenSystem>().NextSeed());
    return Add(tween);
}

Tween& Tweens::ShakeScale(Transform& target, const ShakeDef& shake)
{
    // The offsets are added to the local scale's x and y, and it returns to rest at the end.
    auto* tween =
        new Tween(target.gameObject(), Tween::Property::LocalScale, Tween::Mode::Shake, {}, shake.duration);
    tween->_shake = shake;
    tween->_random.seed(Engine::Current().System<TweenSystem>().NextSeed());
    return Add(tween);
}

// Returns how many active tweens were stopped, including those still waiting to join. Their
// completion callbacks do not run.
int Tweens::Kill(const GameObject& target) { return Engine::Current().System<TweenSystem>().Kill(target); }

} // namespace engine
