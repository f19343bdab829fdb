#pragma once

#include "engine/Component.h"

namespace Brevane {

/// On a particle-burst template: gives the burst a random colour of the game's palette.
class Explosion : public engine::Component {
public:
    void Awake() override;
};

} // namespace Brevane
