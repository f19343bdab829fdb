#pragma once

#include "engine/Component.h"

namespace Brevane {

/// The camera rig: keeps the camera at a distance proportional to the arena's size.
class Cam : public engine::Component {
public:
    static constexpr float COEF = 1.6f;
};

} // namespace Brevane
