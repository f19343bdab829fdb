#pragma once

#include "engine/Component.h"

namespace engine {
class Camera;
}

namespace Brevane {

class Game;

/// The camera rig: keeps the camera 1.6 × the arena's scale away from the field, so the whole
/// arena stays in view as it grows, and shakes the view while the booster runs.
///
/// The camera is a child of the rig, at no height of its own: the rig carries the placed height
/// (so the rig's world y is the camera's, as the tap mapping expects) and the shake, which thus
/// moves the view around its placed position.
class Cam : public engine::Component {
public:
    static constexpr float COEF = 1.6f;

    Game* game = nullptr;
    engine::Camera* cam = nullptr;
    /// The booster shake is running.
    bool isBonus = false;

    void Update() override;

private:
    float _placedY = 0;
};

} // namespace Brevane
