/*
 * Builds a circular outline once for both the collider and the drawn line, then sizes it purely
 * through the transform's scale. RenderCircle sets the target and the speed for a level, and
 * Update grows the scale toward that target during play.
 */
#include "field/AreaLimit.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "field/Game.h"
#include "progress/DataManager.h"

#include <cmath>
#include <vector>

namespace Brevane {

void AreaLimit::Start()
{
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector3> positions;
    float angle = 0;
    // The bound is inclusive: 101 points at 3.6 degree steps, the last falling back on the first
    // to close the circle.
    for (int i = 0; i <= NB_SEGEMENTS; ++i) {
        const float a = angle * 0.017453292f;
        const engine::Vector2 p{std::sin(a) * LOCAL_RADIUS, std::cos(a) * LOCAL_RADIUS};
        points.push_back(p);
        positions.emplace_back(p.x, p.y, 0);
        angle += 360.0f / NB_SEGEMENTS;
    }
    if (edgeCollider != nullptr) {
        edgeCollider->SetPoints(points);
    }
    if (lineRenderer != nullptr) {
        lineRenderer->positions = positions;
    }
}

void AreaLimit::RenderCircle(float radius)
{
    // A radius of 6 gives a target scale of 4.
    _maxScale = radius / LOCAL_RADIUS;
    transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    _speed = DataManager::iAreaSpeed().GetValue() / 10;
}

void AreaLimit::Update()
{
    if (game == nullptr || game->status() != Game::Status::Playing) {
        return;
    }
    const engine::Vector3 scale = transform().localScale();
    // The last step may pass the target by less than one frame's growth.
    if (scale.x < _maxScale) {
        const float s = scale.x + engine::Time::deltaTime() * _speed;
        transform().SetLocalScale({s, s, scale.z});
    }
}

} // namespace Brevane
