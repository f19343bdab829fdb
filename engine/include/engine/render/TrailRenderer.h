#pragma once

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/render/Renderer.h"

#include <deque>

namespace engine {

class RenderSystem;

/// Draws the path its object travelled during the last `time` seconds of game time.
///
/// At the end of every frame (after updates, named calls, tweens and destruction) the engine
/// records the object's world position with the game time, and drops the points older than
/// `time`. While game time stands still (time scale 0) the newest point follows the object
/// instead of piling up. Nothing is recorded while the object is inactive or the trail disabled.
/// The trail is `startWidth`/`startColor` at its head (the newest point) and blends to
/// `endWidth`/`endColor` at a point `time` seconds old.
class TrailRenderer final : public Renderer {
public:
    /// A recorded position and the game time (`Time::time()`) at which it was recorded.
    struct Point {
        Vector3 position;
        float time = 0;
    };

    TrailRenderer() : Renderer(Kind::Trail) {}
    ~TrailRenderer() override;

    /// Lifetime of a point, seconds of game time.
    float time = 0.5f;
    /// Widths in world units at the head and at the tail.
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);

    /// The recorded points, oldest first.
    [[nodiscard]] const std::deque<Point>& points() const { return _points; }
    /// Forgets every recorded point; the trail starts again from the next frame's position.
    void Clear() { _points.clear(); }

    /// Width and colour of a point `age` seconds old (clamped to [0, `time`]).
    [[nodiscard]] float WidthAt(float age) const;
    [[nodiscard]] Color ColorAt(float age) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    /// Records the object's position at game time `now` and drops expired points.
    void Record(float now);

    std::deque<Point> _points;
    RenderSystem* _system = nullptr;
};

} // namespace engine
