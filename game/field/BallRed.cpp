/*
 * Adds a repeating change of direction to the ball's normal start.
 */
#include "field/BallRed.h"

#include "field/Game.h"

namespace Brevane {

void BallRed::Start()
{
    Ball::Start();
    InvokeRepeating(&BallRed::UpdateChangeDirection, 1, 1);
}

void BallRed::UpdateChangeDirection()
{
    const Game* g = game();
    // The timer runs from the start, so ticks before the launch or after a win must do nothing.
    if (g != nullptr && g->status() == Game::Status::Playing && status == Status::Moving) {
        AddForceRandom();
    }
}

} // namespace Brevane
