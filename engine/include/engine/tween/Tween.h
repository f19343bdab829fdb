#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeDef.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

/// One running animation of a property of a game object, made by `Tweens` and advanced by the
/// `TweenSystem` once per frame after the updates and named calls.
///
/// Time counts from the tween's creation, in game time unless `SetUpdate(true)`; the first pass
/// after creation takes the start value and shows progress 0. A tween of duration d with n loops
/// ends on the first pass at least n × d seconds later, exactly at its end value, and then runs
/// its completion callback once. Each loop restarts from the start value. A tween whose target
/// was destroyed, or that was killed, stops where it stands without its callback. Tweens run
/// whether or not their target is active.
///
/// Moves "to" a value set it; relative moves and shakes add their change to whatever the
/// property holds, so they combine with other moves of the same target.
class Tween final : public Object {
public:
    /// Default: `Ease::OutQuad`. Shakes ignore it.
    Tween& SetEase(Ease ease);
    /// Plays the tween `loops` times (−1: without end). Set before the tween's first pass.
    Tween& SetLoops(int loops);
    /// Real time instead of game time: runs on while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    /// Runs `callback` once when the last loop ends. Replaces any earlier callback.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where its target stands; its callback does not run.
    void Kill() { _killed = true; }
    /// Neither finished nor killed, and its target alive.
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] GameObject* target() const { return _target.get(); }

private:
    friend class Tweens;
    friend class TweenSystem;

    enum class Property { Position, LocalPosition, LocalScale, AnchoredPosition };
    enum class Mode { To, By, Shake };
    static constexpr unsigned AXIS_X = 1;
    static constexpr unsigned AXIS_XYZ = 7;

    Tween(GameObject& target, Property property, Mode mode, Vector3 value, float duration);

    /// Brings the target to where the tween stands at the engine's clock readings.
    void Advance(double time, double unscaledTime);
    void ApplyProgress(float t);
    [[nodiscard]] Vector3 Read() const;
    void Write(Vector3 value);
    void NewShakeCycle();
    [[nodiscard]] Vector3 ShakeOffset(float t) const;

    Ref<GameObject> _target;
    Ref<RectTransform> _rect;
    Property _property;
    Mode _mode;
    unsigned _axes = AXIS_XYZ;
    // End value (To) or total change (By).
    Vector3 _value;
    Vector3 _from;
    // What a relative move or shake has added to the property so far.
    Vector3 _applied;
    ShakeDef _shake;
    std::vector<Vector3> _shakePoints;
    std::minstd_rand _random;

    float _duration;
    int _loops = 1;
    long long _loop = 0;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    double _startTime;
    double _startUnscaledTime;
    std::function<void()> _onComplete;
    bool _started = false;
    bool _finished = false;
    bool _killed = false;
};

} // namespace engine
