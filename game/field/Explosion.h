#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Brevane {

/// On a particle-burst template: gives the burst a random colour of the game's palette, and
/// thins it under reduced motion.
class Explosion : public engine::Component {
public:
    /// Under reduced motion a burst keeps one particle in this many.
    static constexpr int REDUCED_SHARE = 4;

    /// Under reduced motion, thins every particle system on `o` and below it.
    static void ThinForComfort(engine::GameObject& o);

    void Awake() override;
};

} // namespace Brevane
