#pragma once

#include "field/Ball.h"

namespace Brevane {

/// A ball that passes through blocks, breaking each one it touches, and turns to a new random
/// direction every second.
class BallRed : public Ball {
public:
    /// Every second from the ball's start: a new random direction while it moves.
    void UpdateChangeDirection();

    void Start() override;
};

} // namespace Brevane
