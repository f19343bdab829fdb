#pragma once

#include "engine/Vector3.h"
#include "engine/tween/ShakeDef.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

/// Starts tweens. Each returns the new tween for further settings; it belongs to the
/// `TweenSystem` and is valid at least until the next tween pass (keep a `Ref<Tween>` to use it
/// later).
/// Durations are seconds and must not be negative; 0 jumps to the end on the next pass.
class Tweens {
public:
    /// Moves the world position to `position`.
    static Tween& Move(Transform& target, Vector3 position, float duration);
    /// Moves the local position to `position`.
    static Tween& LocalMove(Transform& target, Vector3 position, float duration);
    /// Adds `offset` to the local position over `duration`, alongside any other move.
    static Tween& MoveBy(Transform& target, Vector3 offset, float duration);
    /// Moves the rectangle's anchored x to `x` (y unchanged).
    static Tween& AnchorPosX(RectTransform& target, float x, float duration);
    /// Changes the local scale to `scale`.
    static Tween& Scale(Transform& target, Vector3 scale, float duration);
    static Tween& Scale(Transform& target, float scale, float duration);
    /// Shakes the local position around where it stands.
    static Tween& ShakePosition(Transform& target, const ShakeDef& shake);
    /// Shakes the local scale around its value.
    static Tween& ShakeScale(Transform& target, const ShakeDef& shake);

    /// Kills every tween of `target`, which stays where it stands. Answers how many.
    static int Kill(const GameObject& target);
};

} // namespace engine
