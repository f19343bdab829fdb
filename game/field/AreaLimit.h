#pragma once

#include "engine/Component.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
class SpriteRenderer;
} // namespace engine

namespace Brevane {

class Game;

/// The arena ring: a circle of radius 1.5 in local space that the balls bounce inside. It
/// restarts at scale 1.5 every level and grows during play until it lies one ring step outside
/// the outermost ring; its scale decides which rings are in reach.
class AreaLimit : public engine::Component {
public:
    static constexpr int NB_SEGEMENTS = 100;
    static constexpr float LOCAL_RADIUS = 1.5f;

    Game* game = nullptr;
    engine::SpriteRenderer* image = nullptr;
    engine::SpriteRenderer* imageBonus = nullptr;
    engine::EdgeCollider2D* edgeCollider = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;

    /// Sizes the ring for a new level whose outermost ring lies one step inside `radius`.
    void RenderCircle(float radius);
    [[nodiscard]] float maxScale() const { return _maxScale; }

    void Start() override;
    void Update() override;

private:
    float _maxScale = 1.5f;
    float _speed = 1;
};

} // namespace Brevane
